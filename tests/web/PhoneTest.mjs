// The page on phones, upright and held sideways, played by touch: targets
// for a finger, text for the eye at arm's length, the whole board on the
// screen, and the same game, names, announcements and audit as on the
// desktop. The user's text size at 200 % cuts nothing off.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { cannot } from './Browsers.mjs';
import { cutOff } from './Clipping.mjs';
import {
  axeAudit, axeSource, button, menuItem, menuPaths, openGame, openMenus, playGame, readWindow, useSession,
  versionItem,
} from './PageSession.mjs';

const shared = useSession({ openTab: false });

const phones = [
  { name: '360 x 640 upright', width: 360, height: 640, upright: true },
  { name: '390 x 844 upright', width: 390, height: 844, upright: true },
  { name: '412 x 915 upright', width: 412, height: 915, upright: true },
  { name: '640 x 360 sideways', width: 640, height: 360, upright: false },
];

// A phone's screen, touch and pixel density as the browser gets them.
const viewport = ({ width, height }) => ({ width, height, hasTouch: true, deviceScaleFactor: 2 });

// The lost game: the person opens in the centre, and the computer completes
// its bottom row.
const lostGame = [5, 2, 3, 4];

// What a person measures on the screen, in CSS pixels: each cell's box,
// the ink of each mark, the board's box, the text sizes, the buttons'
// heights, the widest button's width and the width the widest caption
// needs, the spaces between the board, the status line and the buttons
// where they stand one above the other, and how far the page scrolls.
function figures(page) {
  return page.evaluate(() => {
    const box = (element) => element.getBoundingClientRect();
    const cells = [...document.querySelectorAll('[role="gridcell"] > button')];
    const canvas = document.createElement('canvas').getContext('2d');
    const marks = cells.filter((c) => c.textContent.trim() !== '').map((c) => {
      canvas.font = getComputedStyle(c).font;
      const ink = canvas.measureText(c.textContent.trim());
      return ink.actualBoundingBoxAscent + ink.actualBoundingBoxDescent;
    });
    const board = box(document.querySelector('[role="grid"]'));
    const cellBoxes = cells.map(box);
    const fontSize = (element) => parseFloat(getComputedStyle(element).fontSize);
    const buttons = [...document.querySelectorAll('[role="toolbar"] button')];
    const needs = (element) => {
      element.style.width = 'max-content';
      const width = box(element).width;
      element.style.width = '';
      return width;
    };
    const [status, toolbar] = ['[role="status"]', '[role="toolbar"]'].map((s) => box(document.querySelector(s)));
    return {
      cells: cellBoxes.map((b) => [b.width, b.height]),
      widestButton: Math.max(...buttons.map((b) => box(b).width)),
      widestCaption: Math.max(...buttons.map(needs)),
      spaces: [status.top - board.bottom, toolbar.top - status.bottom],
      cellsOnScreen: cellBoxes.every((b) => b.left >= 0 && b.top >= 0 && b.right <= innerWidth && b.bottom <= innerHeight),
      boardShare: board.width / document.documentElement.clientWidth,
      marks,
      statusText: fontSize(document.querySelector('[role="status"]')),
      buttonText: buttons.map(fontSize),
      buttonHeights: buttons.map((b) => box(b).height),
      sideways: document.documentElement.scrollWidth - document.documentElement.clientWidth,
    };
  });
}

// What the phones must meet, for a finger (48 px, as Material asks) and
// for reading (16 px text, marks at least half a finger high).
function assertPhoneSized(shown, phone) {
  for (const [width, height] of shown.cells) {
    assert.ok(width >= 48 && Math.abs(width - height) < 1, `a cell of ${width} x ${height}`);
  }
  if (phone.upright) {
    assert.ok(shown.boardShare >= 0.7, `the board spans ${shown.boardShare} of the width`);
  }
  for (const mark of shown.marks) {
    assert.ok(mark >= 24, `a mark ${mark} px high`);
  }
  for (const size of [shown.statusText, ...shown.buttonText]) {
    assert.ok(size >= 16, `text of ${size} px`);
  }
  for (const height of shown.buttonHeights) {
    assert.ok(height >= 48, `a button ${height} px tall`);
  }
  assert.ok(shown.widestButton <= shown.widestCaption,
    `no button wider than its caption needs: ${shown.widestButton} for ${shown.widestCaption}`);
  if (phone.upright) {
    // Apart, by one space, no narrower than that between the cells.
    const [first, second] = shown.spaces;
    assert.ok(first === second && first >= 16, `the spaces between the board, the status and the buttons: ${shown.spaces}`);
  }
  assert.equal(shown.sideways, 0, 'no sideways scroll');
  assert.ok(shown.cellsOnScreen, 'the whole board on the screen');
}

// The lost game as clicks play it on the desktop, played once.
let byClicks;
function lostByClicks() {
  byClicks ??= (async () => {
    const page = await openGame(shared.session);
    await playGame(page, lostGame);
    const shown = await readWindow(page);
    await page.close();
    return shown;
  })();
  return byClicks;
}

for (const phone of phones) {
  test(`a phone, ${phone.name}`, async (t) => {
    const page = await openGame(shared.session, viewport(phone));

    await t.test('taps play the lost game as clicks do', { skip: cannot('touch') }, async () => {
      await playGame(page, lostGame, (selector) => page.tap(selector));
      const clicked = await lostByClicks();
      assert.equal(clicked.status, 'computer wins');
      assert.deepEqual(await readWindow(page), clicked);
    });
    if (cannot('touch')) {
      // The next cases measure the board of that game.
      await playGame(page, lostGame);
    }

    // Held sideways, a phone is told from a small window by its touch screen.
    const sidewaysUntold = !phone.upright && cannot('coarsePointer');
    await t.test('cells, marks, text and buttons for a finger and the eye', { skip: sidewaysUntold }, async () => {
      assertPhoneSized(await figures(page), phone);
    });

    await t.test('axe-core finds no violation', async () => {
      await page.evaluate(axeSource());
      const { violations, notRun } = await axeAudit(page);
      assert.deepEqual(notRun, [], 'every rule of the tags runs');
      assert.deepEqual(violations, []);
    });

    await t.test('the menus by touch, every item a target, nothing off the screen',
      { skip: cannot('touch') || sidewaysUntold }, async () => {
      for (const [path, item] of [[menuPaths[0], 'player first'], [menuPaths[1], versionItem]]) {
        await openMenus(page, path, (selector) => page.tap(selector));
        const items = await page.evaluate(() => [...document.querySelectorAll('[role="menuitem"]')]
          .filter((i) => i.getBoundingClientRect().width > 0)
          .map((i) => [i.textContent, i.getBoundingClientRect().height]));
        for (const [name, height] of items) {
          assert.ok(height >= 48, `${name} is ${height} px tall`);
        }
        assert.deepEqual(await cutOff(page), [], `with ${path.join(' > ')} open`);
        await page.tap(menuItem(item));
        assert.equal(await page.evaluate(() => document.querySelectorAll('[aria-expanded="true"]').length), 0);
      }
      assert.equal((await readWindow(page)).board, '.........', '"player first" started a game');
    });

    // Each Tab from the menu bar takes the focus further down the screen:
    // the stops' tops, in the order Tab reaches them, only grow.
    await t.test('Tab runs from the top of the screen to the bottom', { skip: !phone.upright && 'held sideways, '
      + 'the board stands beside the status line and the buttons' }, async () => {
      await page.focus(menuItem('main'));
      const stops = [];
      for (let stop = 0; stop < 4; stop += 1) {
        stops.push(await page.evaluate(() => [document.activeElement.dataset.cell ? 'a cell' : document.activeElement.id,
          Math.round(document.activeElement.getBoundingClientRect().top)]));
        await page.press('Tab');
      }
      assert.deepEqual(stops.map(([id]) => id), ['main1', 'a cell', 'Button1', 'Button3'], 'the tab stops');
      const tops = stops.map(([, top]) => top);
      assert.deepEqual(tops, [...tops].sort((a, b) => a - b), `the stops' tops: ${tops.join(', ')}`);
      // The buttons in two rows, as on the desktop: "player first" above
      // "computer first", with "exit" beside it, and no empty row between.
      const rows = await page.evaluate(() => {
        const toolbar = document.querySelector('[role="toolbar"]');
        const [first, second, exit] = [...toolbar.querySelectorAll('button')].map((b) => b.getBoundingClientRect());
        return { gap: second.top - first.bottom, rowGap: parseFloat(getComputedStyle(toolbar).rowGap),
          beside: exit.top === second.top && exit.left > second.right };
      });
      assert.ok(rows.beside, '"exit" beside "computer first"');
      assert.equal(rows.gap, rows.rowGap, 'one gap between the rows of buttons');
    });

    await t.test('keys play as on the desktop', async () => {
      await page.click(button('new game - player first'));
      await page.press('5');
      const shown = await readWindow(page);
      assert.equal(shown.board, '0...X....');
      assert.equal(shown.names[4], 'cell 5: X');
      assert.equal(shown.announcement, 'computer plays cell 1, COMPUTER moves after 438 combinations');
    });

    await t.test('with text at 200 %, nothing is cut off and the board stays on the screen',
      { skip: cannot('fontSizes') }, async () => {
      await page.setFontSizes({ standard: 32, fixed: 26 });
      assert.equal(await page.evaluate(() => getComputedStyle(document.querySelector('[role="status"]')).fontSize),
        '32px');
      assert.deepEqual(await cutOff(page), []);
      const shown = await figures(page);
      assert.ok(shown.cellsOnScreen, 'the whole board on the screen');
      for (const path of menuPaths) {
        await openMenus(page, path);
        assert.deepEqual(await cutOff(page), [], `with ${path.join(' > ')} open`);
      }
    });

    assert.equal(await page.evaluate(() => window.visualViewport.scale), 1, 'no zoom');
    await page.close();
  });
}

// A touch screen as wide as a desktop keeps the desktop's 12 by 16 cells;
// a finger hits each across the whole 24 by 32 of its place in the grid.
test('a touch screen as wide as a desktop: each cell takes taps across its place',
  { skip: cannot('coarsePointer') }, async () => {
  const page = await openGame(shared.session, viewport({ width: 1024, height: 768 }));
  await page.click(button('new game - player first'));
  const missed = await page.evaluate(() => [...document.querySelectorAll('[data-cell]')].flatMap((c) => {
    const b = c.getBoundingClientRect();
    // A pixel inside each corner of the place: 6 to either side, 8 above and below.
    const corners = [[b.left - 5, b.top - 7], [b.right + 5, b.top - 7], [b.left - 5, b.bottom + 7],
      [b.right + 5, b.bottom + 7]];
    return corners.filter(([x, y]) => document.elementFromPoint(x, y)?.closest('[data-cell]') !== c)
      .map(([x, y]) => `cell ${c.dataset.cell} at ${x - b.left}, ${y - b.top}`);
  }));
  assert.deepEqual(missed, []);
  await page.close();
});
