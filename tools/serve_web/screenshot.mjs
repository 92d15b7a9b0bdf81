// Takes the README's picture of the page: the program running a script in headless
// chromium, saved as a PNG. Usage: node tools/serve_web/screenshot.mjs SCRIPT OUT.png
import fs from 'node:fs';
import { OpenPage, StartBrowser } from '../../tests/platform/backends/web/browser.mjs';

const [scriptFile, out, width = 800, height = 600] = process.argv.slice(2);
if (!scriptFile || !out) {
  console.error('usage: node tools/serve_web/screenshot.mjs SCRIPT OUT.png [WIDTH HEIGHT]');
  process.exit(2);
}
const script = fs.readFileSync(scriptFile, 'utf8');
const session = await StartBrowser();
try {
  const page = await OpenPage(session, '?script=' + encodeURIComponent(script), { width: Number(width), height: Number(height) });
  await page.waitForFunction(() => window.zelph.windows.length > 0);
  await new Promise((r) => setTimeout(r, 3000));
  await page.screenshot({ path: out });
  if (page.problems.length) console.error(page.problems.join('\n'));
} finally {
  await session.close();
}
