// Takes the README's pictures of the page: the program running a script in a headless
// browser, saved as a PNG of the whole page (desktop and bar).
// Usage: node tools/serve_web/screenshot.mjs SCRIPT OUT.png [WIDTH HEIGHT [RATIO [touch]]]
//   WIDTH x HEIGHT CSS pixels at a device-pixel ratio of RATIO; "touch" for a touch screen.
import fs from 'node:fs';
import { OpenPage, StartBrowser } from '../../tests/platform/page/browser.mjs';

const [scriptFile, out, width = 800, height = 600, ratio = 1, touch = ''] = process.argv.slice(2);
if (!scriptFile || !out || (touch && touch !== 'touch')) {
  console.error('usage: node tools/serve_web/screenshot.mjs SCRIPT OUT.png [WIDTH HEIGHT [RATIO [touch]]]');
  process.exit(2);
}
const script = fs.readFileSync(scriptFile, 'utf8');
const session = await StartBrowser(undefined, { touch: touch === 'touch' });
try {
  const page = await OpenPage(session, '?script=' + encodeURIComponent(script),
    { width: Number(width), height: Number(height), scale: Number(ratio) });
  await page.waitForFunction(() => window.zelph.windows.length > 0);
  await new Promise((r) => setTimeout(r, 3000));
  await page.screenshot({ path: out });
  if (page.problems.length) console.error(page.problems.join('\n'));
} finally {
  await session.close();
}
