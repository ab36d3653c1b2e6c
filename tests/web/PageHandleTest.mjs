// The page handle in this engine, on the built page: a load with no console
// message (checked after each test), a move by a click, keys with their modifiers and auto-repeats as
// the page receives them, the viewport, a screenshot and taps.

import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import path from 'node:path';
import { after, afterEach, before, test } from 'node:test';

import { cannot, missingTools, startBrowser } from './Browsers.mjs';
import { pageDir } from './PageSession.mjs';
import { StaticServer } from './StaticServer.mjs';

const modules = process.env.TICTACTOE_NODE_MODULES ?? '';
const missing = missingTools(modules);
if (missing.length > 0) {
  console.log(`skipped: missing ${missing.join(', ')}`);
  process.exit(process.env.TICTACTOE_REQUIRE_DESKTOP_TESTS === '1' ? 1 : 77);
}
const shared = { session: {} };
before(async () => {
  shared.server = new StaticServer(pageDir);
  shared.session.url = await shared.server.start();
  shared.session.browser = await startBrowser(createRequire(path.join(modules, 'package.json')));
  shared.page = await shared.session.browser.newPage();
  await shared.page.goto(shared.session.url);
  await shared.page.waitFor(() => document.querySelector('[role="grid"] button')?.hasAttribute('aria-label'));
});
afterEach(async () => assert.deepEqual(await shared.session.browser.takeConsoleMessages(), []));
after(async () => {
  const messages = await shared.session.browser.takeConsoleMessages();
  await shared.session.browser.close();
  await shared.server.stop();
  assert.deepEqual(messages, []);
});

const newGame = '[role="toolbar"] button:first-of-type';
const cell = (i) => `[role="grid"] button[aria-label^="cell ${i}:"]`;
const status = () => shared.page.evaluate(() => document.querySelector('[role="status"] [aria-hidden="true"]').textContent);

// Engines report a preloaded file that the page did not use three seconds
// after the load event.
test('the page loads, and the seconds after its load pass, with no console message', async () => {
  await shared.page.waitFor(() => performance.now() > performance.getEntriesByType('navigation')[0].loadEventEnd + 3500);
});

test('a click starts a game and another plays a cell', async () => {
  await shared.page.click(newGame);
  await shared.page.click(cell(8));
  assert.equal(await status(), 'COMPUTER moves after 2275 combinations');
});

test('keys come with their modifiers and auto-repeats', async (t) => {
  await shared.page.evaluate(() => {
    window.keysSeen = [];
    document.addEventListener('keydown', (event) => {
      const modifiers = ['ctrlKey', 'altKey', 'shiftKey'].filter((m) => event[m]).map((m) => m.replace('Key', ''));
      window.keysSeen.push([...modifiers, event.key].join('+') + (event.repeat ? ' again' : ''));
    }, { capture: true });
  });
  const seen = () => shared.page.evaluate(() => window.keysSeen.splice(0));
  await t.test('a modifier held over a key', async () => {
    await shared.page.press('Control+5');
    assert.deepEqual(await seen(), ['ctrl+Control', 'ctrl+5']);
    await shared.page.press('Alt+Shift+Escape');
    assert.deepEqual(await seen(), ['alt+Alt', 'alt+shift+Shift', 'alt+shift+Escape']);
  });
  await t.test('a held key repeats', { skip: cannot('repeat') }, async () => {
    await shared.page.press('Escape', { repeat: 2 });
    assert.deepEqual(await seen(), ['Escape', 'Escape again', 'Escape again']);
  });
});

test('the viewport and a screenshot of it', async () => {
  await shared.page.setViewport({ width: 640, height: 480 });
  assert.deepEqual(await shared.page.evaluate(() => [innerWidth, innerHeight]), [640, 480]);
  const png = await shared.page.screenshot();
  assert.equal(png.subarray(1, 4).toString(), 'PNG');
  // The image's width and height stand in its header.
  assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [640, 480]);
});

test('taps on a touch screen play', { skip: cannot('touch') }, async () => {
  const page = await shared.session.browser.newPage({ width: 360, height: 640, hasTouch: true });
  await page.goto(shared.session.url);
  await page.waitFor(() => document.querySelector('[role="grid"] button')?.hasAttribute('aria-label'));
  await page.tap(newGame);
  await page.tap(cell(5));
  assert.equal(await page.evaluate(() => document.querySelector('[role="status"] [aria-hidden="true"]').textContent),
    'COMPUTER moves after 438 combinations');
  await page.close();
});
