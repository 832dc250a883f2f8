// Reads a JSON array of AsciiMath texts on standard input and writes a JSON
// array of results: the MathML that MathJax's AsciiMath input makes of each
// text, or the error it raised. Test tooling only; never part of the product.
'use strict';
const {mathjax} = require('mathjax-full/js/mathjax.js');
const {AsciiMath} = require('mathjax-full/js/input/asciimath.js');
const {liteAdaptor} = require('mathjax-full/js/adaptors/liteAdaptor.js');
const {RegisterHTMLHandler} = require('mathjax-full/js/handlers/html.js');
const {SerializedMmlVisitor} = require('mathjax-full/js/core/MmlTree/SerializedMmlVisitor.js');
const {STATE} = require('mathjax-full/js/core/MathItem.js');

RegisterHTMLHandler(liteAdaptor());
const document = mathjax.document('', {InputJax: new AsciiMath()});
const visitor = new SerializedMmlVisitor();

let input = '';
process.stdin.setEncoding('utf8');
process.stdin.on('data', (chunk) => { input += chunk; });
process.stdin.on('end', () => {
  const results = JSON.parse(input).map((text) => {
    try {
      const node = document.convert(text, {end: STATE.CONVERT});
      return {mathml: visitor.visitTree(node, document)};
    } catch (error) {
      return {error: String(error && error.message ? error.message : error)};
    }
  });
  process.stdout.write(JSON.stringify(results));
});
