// The backend contract of tests/platform/backends/contract_test.cpp on the page's backend:
// the same GoogleTest built for the browser, run in each engine (make web-test builds it).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { PollByTime, StartBrowser, kEngine, kSource } from './browser.mjs';

let session;
before(async () => { session = await StartBrowser(path.join(kSource, 'build-web-tree', 'contract')); });
after(async () => { await session.close(); });

test(`the page backend keeps the contract of every backend, in ${kEngine}`, async () => {
  const page = PollByTime(await session.browser.newPage());
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  await page.setViewport({ width: 800, height: 600 });
  await page.goto(session.address);
  await page.waitForFunction(() => window.contract.status !== null, { timeout: 120000 });
  const { status, output } = await page.evaluate(() => window.contract);
  assert.equal(status, 0, output.join('\n'));
  assert.ok(output.some((l) => /\[  PASSED  \] 3 tests/.test(l)), output.join('\n'));
  assert.deepEqual(problems, []);
  await page.close();
});
