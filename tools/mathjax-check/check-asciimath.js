// Test tooling only, never part of the product. Reads a JSON array of
// AsciiMath texts on standard input and has MathJax's AsciiMath input read
// each one; one line per text is written:
//   status TAB MathJax's MathML (on one line)
// status: "read" when MathJax read the text, "merror" when it reported a
// parse error in its MathML, "error" when it raised one (the message then
// stands in place of the MathML). The caller compares the MathML with its own.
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
  const lines = JSON.parse(input).map((asciimath) => {
    try {
      const mathml = visitor.visitTree(document.convert(asciimath, {end: STATE.CONVERT}), document)
          .replace(/[\t\r\n]+/g, ' ');
      return [/<merror\b/.test(mathml) ? 'merror' : 'read', mathml].join('\t');
    } catch (error) {
      return ['error', String(error && error.message ? error.message : error).replace(/[\t\r\n]+/g, ' ')].join('\t');
    }
  });
  process.stdout.write(lines.join('\n') + '\n');
});
