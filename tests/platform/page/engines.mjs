// Runs every page test file once per browser engine, the engines side by side, each in
// its own `node --test` with ZELPH_BROWSER set, and prints each engine's report whole.
// Usage: node engines.mjs [ENGINE...]   (default: chromium firefox); the status is 1 when
// any engine's run failed.
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const engines = process.argv.slice(2).length ? process.argv.slice(2) : ['chromium', 'firefox'];

function Run(engine) {
  return new Promise((resolve) => {
    const child = spawn(process.execPath, ['--test', '--test-concurrency=1', '--test-reporter=spec', here],
      { env: { ...process.env, ZELPH_BROWSER: engine }, stdio: ['ignore', 'pipe', 'pipe'] });
    const output = [];
    child.stdout.on('data', (d) => output.push(d));
    child.stderr.on('data', (d) => output.push(d));
    child.on('close', (status, signal) => resolve({ engine, status: signal ? 1 : status, output: Buffer.concat(output) }));
  });
}

const started = Date.now();
const runs = await Promise.all(engines.map(Run));
for (const { engine, status, output } of runs) {
  process.stdout.write(`\n== the page tests in ${engine}: ${status === 0 ? 'passed' : 'FAILED'} ==\n`);
  process.stdout.write(output);
}
const failed = runs.filter((r) => r.status !== 0).map((r) => r.engine);
console.log(`\npage tests in ${engines.join(' and ')}: ${failed.length ? `failed in ${failed.join(', ')}` : 'passed'}` +
  ` (${((Date.now() - started) / 1000).toFixed(0)} s)`);
process.exit(failed.length ? 1 : 0);
