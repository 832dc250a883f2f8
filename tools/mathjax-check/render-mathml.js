// Test tooling only, never part of the product. Draws MathML the way a
// MathML renderer does, so a person can compare it with the program's own
// picture: reads lines "name TAB mathml" on standard input and writes
// OUTDIR/name.svg for each (MathJax's MathML input, SVG output, fonts
// embedded as paths). Usage: node render-mathml.js OUTDIR
'use strict';
const fs = require('fs');
const path = require('path');
const {mathjax} = require('mathjax-full/js/mathjax.js');
const {MathML} = require('mathjax-full/js/input/mathml.js');
const {SVG} = require('mathjax-full/js/output/svg.js');
const {liteAdaptor} = require('mathjax-full/js/adaptors/liteAdaptor.js');
const {RegisterHTMLHandler} = require('mathjax-full/js/handlers/html.js');

const adaptor = liteAdaptor();
RegisterHTMLHandler(adaptor);
const document = mathjax.document('', {InputJax: new MathML(), OutputJax: new SVG({fontCache: 'none'})});

const outdir = process.argv[2];
fs.mkdirSync(outdir, {recursive: true});
const lines = fs.readFileSync(0, 'utf8').split('\n').filter((line) => line.includes('\t'));
for (const line of lines) {
  const [name, mathml] = line.split('\t');
  const node = document.convert(mathml, {display: true, em: 24, ex: 12});
  const svg = adaptor.innerHTML(node);
  fs.writeFileSync(path.join(outdir, name + '.svg'), svg);
}
