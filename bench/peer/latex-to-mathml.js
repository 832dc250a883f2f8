// Times JavaScript LaTeX-to-MathML converters over the formula suite, warm,
// on one thread, and prints microseconds per formula for each:
//   node latex-to-mathml.js SUITE.tsv
// Benchmark tooling only; the peers' figures stand beside our own.
'use strict';
const fs = require('fs');

const suite = process.argv[2];
const formulas = fs.readFileSync(suite, 'utf8').split('\n')
  .filter((line) => line && !line.startsWith('#') && line.includes('\t'))
  .map((line) => line.slice(line.indexOf('\t') + 1));

const peers = [];
try {
  const temml = require('temml');
  peers.push(['Temml', (tex) => temml.renderToString(tex, { throwOnError: false })]);
} catch (e) { /* not installed */ }
try {
  const katex = require('katex');
  peers.push(['KaTeX', (tex) => katex.renderToString(tex, { output: 'mathml', throwOnError: false, strict: false })]);
} catch (e) { /* not installed */ }
if (peers.length === 0) {
  console.log('peer: no JavaScript converter installed (scripts/install-bench-peer)');
  process.exit(0);
}

// V8 keeps optimising a converter for seconds: after one round KaTeX runs at
// about twice its settled time. So each converter first runs for
// kWarmUpSeconds; then the fastest of kWindows one-second windows is printed,
// the peer's best, which is the figure ours has to beat.
const kWarmUpSeconds = 3n;
const kWindows = 3;
const kSecond = 1000000000n;
for (const [name, convert] of peers) {
  const once = () => { for (const tex of formulas) { try { convert(tex); } catch (e) { /* refused */ } } };
  const warmUpStart = process.hrtime.bigint();
  while (process.hrtime.bigint() - warmUpStart < kWarmUpSeconds * kSecond) once();
  let best = Infinity;
  let bestRounds = 0;
  for (let window = 0; window < kWindows; ++window) {
    let rounds = 0;
    const start = process.hrtime.bigint();
    let elapsed = 0n;
    do { once(); ++rounds; elapsed = process.hrtime.bigint() - start; } while (elapsed < kSecond);
    const perFormula = Number(elapsed) / 1000 / (rounds * formulas.length);
    if (perFormula < best) { best = perFormula; bestRounds = rounds; }
  }
  console.log(`peer ${name}: LaTeX -> MathML ${best.toFixed(1)} us per formula (${formulas.length} formulas, ` +
    `${bestRounds} rounds, fastest of ${kWindows} seconds after ${kWarmUpSeconds} s of warm-up)`);
}
