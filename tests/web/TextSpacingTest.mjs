// A reader's own text spacing, as a browser extension adds it: line height
// 1.5, letter spacing 0.12 em, word spacing 0.16 em and 2 em after each
// paragraph. With it, in a desktop window and on a phone, in the middle of a
// game with the longest status line and with the menus open, no text is cut
// off, nothing leaves the game's window frame and no control covers another.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { cutOff, outsideFrame } from './Clipping.mjs';
import { menuItem, openGame, playGame, readWindow, useSession } from './PageSession.mjs';

const shared = useSession({ openTab: false });

const readerSheet = `
* { line-height: 1.5 !important; letter-spacing: 0.12em !important; word-spacing: 0.16em !important; }
p { margin-bottom: 2em !important; }`;

// A constructed style sheet: the page's policy refuses inline styles, but
// not a sheet built through the CSS object model, in any of the engines.
// Added last, its !important rules win over the page's own.
async function addReaderSheet(page) {
  const letterSpacing = await page.evaluate((text) => {
    const sheet = new CSSStyleSheet();
    sheet.replaceSync(text);
    document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
    return getComputedStyle(document.querySelector('[role="toolbar"] button')).letterSpacing;
  }, readerSheet);
  assert.notEqual(letterSpacing, 'normal', 'the reader\'s sheet applies');
}

async function assertWhole(page, state) {
  assert.deepEqual([...await cutOff(page), ...await outsideFrame(page)], [], state);
}

for (const [width, height] of [[1280, 720], [800, 600], [360, 640]]) {
  test(`at ${width} x ${height} nothing is cut off or overlaps with the reader's text spacing`, async () => {
    const page = await openGame(shared.session, { width, height });
    await addReaderSheet(page);
    await assertWhole(page, 'at start');
    await playGame(page, [8]);
    assert.equal((await readWindow(page)).status, 'COMPUTER moves after 2275 combinations');
    await assertWhole(page, 'in the middle of a game');
    for (const menu of [['main', 'new game'], ['about']]) {
      for (const name of menu) {
        await page.click(menuItem(name));
      }
      await assertWhole(page, `with ${menu.join(' > ')} open`);
      await page.press('Escape');
      await page.press('Escape');
    }
    await page.close();
  });
}
