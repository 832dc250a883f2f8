// Test tooling only, never part of the product. Reads a JSON array of
// {asciimath, mathml} on standard input: an AsciiMath text the export wrote
// and the MathML our MathML export wrote for the same equation. MathJax's
// AsciiMath input parses each text; one line per item is written:
//   status TAB our token text TAB MathJax's token text
// status: "same" or "differs" when MathJax read the text (the token texts
// are the contents of mi, mn, mo, mtext and ms and the sides of mfenced
// in order, invisible operators left out), "merror" when MathJax reported a parse error in its
// MathML, "error" when it raised one.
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

const NAMED = {amp: '&', lt: '<', gt: '>', quot: '"', apos: "'", nbsp: '\u00a0'};
function decode(text) {
  return text.replace(/&(#x[0-9a-fA-F]+|#[0-9]+|[a-zA-Z]+);/g, (whole, name) => {
    if (name[0] === '#') {
      const code = name[1] === 'x' ? parseInt(name.slice(2), 16) : parseInt(name.slice(1), 10);
      return String.fromCodePoint(code);
    }
    return NAMED[name] !== undefined ? NAMED[name] : whole;
  });
}

// Characters that two writers may spell differently for the same token.
const SAME = {'\u2212': '-', '\u2329': '\u27e8', '\u232a': '\u27e9'};

function attribute(tag, name, fallback) {
  const match = new RegExp('\\b' + name + '="([^"]*)"').exec(tag);
  return match ? decode(match[1]) : fallback;
}

// The token texts in order; the sides of an mfenced count as tokens.
function tokenText(mathml) {
  const tokens = [];
  const closers = [];
  const pattern = /<(?:[a-z]+:)?(mi|mn|mo|mtext|ms)\b[^>]*>([^<]*)<\/|<(?:[a-z]+:)?mfenced\b[^>]*>|<\/(?:[a-z]+:)?mfenced>/g;
  for (let match; (match = pattern.exec(mathml));) {
    let text;
    if (match[1]) {
      text = decode(match[2]);
    } else if (match[0][1] === '/') {
      text = closers.pop() || '';
    } else {
      text = attribute(match[0], 'open', '(');
      closers.push(attribute(match[0], 'close', ')'));
    }
    text = text.replace(/[\s\u2061-\u2064]/g, '').replace(/[\u2212\u2329\u232a]/g, (c) => SAME[c]);
    if (text) tokens.push(text);
  }
  return tokens.join('');
}

let input = '';
process.stdin.setEncoding('utf8');
process.stdin.on('data', (chunk) => { input += chunk; });
process.stdin.on('end', () => {
  const lines = JSON.parse(input).map(({asciimath, mathml}) => {
    const ours = tokenText(mathml);
    try {
      const theirs = visitor.visitTree(document.convert(asciimath, {end: STATE.CONVERT}), document);
      if (/<merror\b/.test(theirs)) return ['merror', ours, theirs.replace(/\s+/g, ' ')].join('\t');
      const theirTokens = tokenText(theirs);
      return [ours === theirTokens ? 'same' : 'differs', ours, theirTokens].join('\t');
    } catch (error) {
      return ['error', ours, String(error && error.message ? error.message : error)].join('\t');
    }
  });
  process.stdout.write(lines.join('\n') + '\n');
});
