// The page handle in this engine, on the built page: a load with no console
// message (the session checks that after each test), a move by a click,
// keys with their modifiers and auto-repeats as the page receives them, the
// viewport, a screenshot and taps.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { cannot } from './Browsers.mjs';
import { button, cell, openGame, useSession } from './PageSession.mjs';

const shared = useSession();

const newGame = button('new game - player first');
const status = (page) => page.evaluate(() => document.querySelector('[role="status"]').textContent);

// Engines report a preloaded file that the page did not use three seconds
// after the load event.
test('the page loads, and the seconds after its load pass, with no console message', async () => {
  await shared.page.waitFor(() => performance.now() > performance.getEntriesByType('navigation')[0].loadEventEnd + 3500);
});

test('a click starts a game and another plays a cell', async () => {
  await shared.page.click(newGame);
  await shared.page.click(cell(8));
  assert.equal(await status(shared.page), 'COMPUTER moves after 2275 combinations');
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
  const page = await openGame(shared.session, { width: 360, height: 640, hasTouch: true });
  await page.tap(newGame);
  await page.tap(cell(5));
  assert.equal(await status(page), 'COMPUTER moves after 438 combinations');
  await page.close();
});
