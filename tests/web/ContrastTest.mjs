// Legible in every colour setting a player may have: the default palette,
// a dark scheme, forced colours and more contrast, on the desktop and on a
// phone, with the board in play and with the menus open. The contrast comes
// from the colours drawn, so a system colour that differs by engine or
// setting is measured as it is.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { cannot } from './Browsers.mjs';
import { contrast, drawnMenuContrast, textMinimum } from './Contrast.mjs';
import { openGame, useSession } from './PageSession.mjs';

const shared = useSession({ openTab: false });

const settings = [
  { name: 'the default palette', media: [], dark: false },
  { name: 'a dark scheme', media: [{ name: 'prefers-color-scheme', value: 'dark' }], dark: true },
  { name: 'forced colours', media: [{ name: 'forced-colors', value: 'active' }], dark: false },
  { name: 'more contrast', media: [{ name: 'prefers-contrast', value: 'more' }], dark: false },
  { name: 'more contrast, dark', media: [{ name: 'prefers-contrast', value: 'more' }, { name: 'prefers-color-scheme', value: 'dark' }], dark: true },
];

const screens = [
  { name: 'desktop', viewport: { width: 800, height: 600 } },
  { name: 'phone', viewport: { width: 360, height: 640, isMobile: true, hasTouch: true, deviceScaleFactor: 2 } },
];

const named = (role, name) => `::-p-aria([name="${name}"][role="${role}"])`;

// Whether the window is drawn dark: its background's luminance.
const windowIsDark = (page) => page.evaluate(() => {
  const main = document.querySelector('main');
  const pen = document.createElement('canvas').getContext('2d');
  pen.fillStyle = getComputedStyle(main).backgroundColor;
  pen.fillRect(0, 0, 1, 1);
  const [r, g, b] = pen.getImageData(0, 0, 1, 1).data;
  return (r + g + b) / 3 < 128;
});

for (const screen of screens) {
  test(`contrast on the ${screen.name}`, async (t) => {
    for (const setting of settings) {
      // The default palette needs no emulation, so every engine checks it.
      await t.test(setting.name, { skip: setting.media.length > 0 && cannot('media') }, async () => {
        const page = await openGame(shared.session, screen.viewport);
        if (setting.media.length > 0) {
          await page.emulateMedia(setting.media);
        }
        assert.equal(await windowIsDark(page), setting.dark, 'the window follows the scheme');

        await page.click(named('button', 'new game - player first'));
        await page.click(named('button', 'cell 5: empty'));
        const inPlay = await contrast(page);
        assert.equal(inPlay.cells, 9);
        assert.deepEqual(inPlay.problems, [], 'with the board in play');

        await page.focus(named('button', 'exit'));
        await page.press('Tab');
        const focused = await contrast(page);
        assert.equal(focused.frames, 1, 'Tab from "exit" comes to the board');
        assert.deepEqual(focused.problems, [], 'with a cell focused from the keyboard');

        await page.click(named('menuitem', 'main'));
        await page.click(named('menuitem', 'new game'));
        const withMenus = await contrast(page);
        assert.deepEqual(withMenus.problems, [], 'with the menus open');
        t.diagnostic(`${screen.name}, ${setting.name}: text ${Math.min(inPlay.lowestText, withMenus.lowestText)}:1, `
          + `cells ${inPlay.lowestCell}:1`);
        await page.close();
      });
    }
  });
}

// Under forced colours the browser may paint what no computed colour says;
// the open menu items' text is measured in the pixels drawn.
test('the open menu items\' text as drawn', async (t) => {
  for (const setting of settings) {
    await t.test(setting.name, { skip: setting.media.length > 0 && cannot('media') }, async () => {
      const page = await openGame(shared.session);
      if (setting.media.length > 0) {
        await page.emulateMedia(setting.media);
      }
      await page.click(named('menuitem', 'main'));
      await page.click(named('menuitem', 'new game'));
      await page.focus(named('menuitem', 'player first'));
      const drawn = await drawnMenuContrast(page);
      assert.deepEqual(drawn.map((item) => item.name), ['main', 'new game', 'player first']);
      for (const item of drawn) {
        assert.ok(item.ratio >= textMinimum, `"${item.name}": ${item.ratio}:1`);
      }
      t.diagnostic(`${setting.name}: ${drawn.map((item) => `"${item.name}" ${item.ratio}:1`).join(', ')}`);
      await page.close();
    });
  }
});
