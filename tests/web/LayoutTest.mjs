// The window's layout as people see it: at 1x, the board, each cell and
// button where the window's layout file puts them, the status line growing
// from its place there, all in the desktop's colours; on a 360 x 640 phone,
// at 400 % zoom (320 px wide) and at 200 %, nothing cut off, the longest
// status line included.
// Games by touch are PhoneTest.mjs's.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';

import { cannot, engine } from './Browsers.mjs';
import { cutOff, outsideFrame } from './Clipping.mjs';
import { acrossEdge, changedPixels, drawnPixels } from './Pixels.mjs';
import {
  menuPaths, openGame, openMenus, playGame, sessionsWithPreferences, useSession, waitUntilDrawn,
} from './PageSession.mjs';

const shared = useSession({ openTab: false });

// Where the window has each control, by its name, which is the page's id:
// [left, top, width, height] in the client area; and the client area's
// [width, height]. The build reads them from the window's layout file.
const desktop = () => JSON.parse(readFileSync(process.env.TICTACTOE_DESKTOP_PLACES ?? '', 'utf8'));

// The same of the page, for the controls called by names.
function places(page, names) {
  return page.evaluate((controls) => {
    const client = document.querySelector('.client').getBoundingClientRect();
    const place = (element) => {
      const box = element.getBoundingClientRect();
      return [box.left - client.left, box.top - client.top, box.width, box.height];
    };
    return {
      client: [client.width, client.height],
      controls: Object.fromEntries(controls.map((name) => [name, place(document.getElementById(name))])),
      status: document.querySelector('[role="status"]').id,
    };
  }, names);
}

test('at 1x the controls stand where the desktop has them, in its colours', async () => {
  const page = await openGame(shared.session, { width: 800, height: 600 });
  await playGame(page, [8]);
  const { client, controls } = desktop();
  const shown = await places(page, Object.keys(controls));
  // The status line grows with its text from its width in the window.
  const statusPlace = shown.controls[shown.status];
  assert.ok(statusPlace[2] >= controls[shown.status][2], `the status line is ${statusPlace[2]} px wide`);
  statusPlace[2] = controls[shown.status][2];
  assert.deepEqual({ client: shown.client, controls: shown.controls }, { client, controls });
  const cell = await page.evaluate(() => {
    const element = document.querySelector('[data-cell="2"]');
    const style = getComputedStyle(element);
    return [style.backgroundColor, style.color, style.fontWeight, element.textContent];
  });
  assert.deepEqual(cell, ['rgb(102, 102, 102)', 'rgb(255, 255, 255)', '700', '0']);
  assert.deepEqual(await cutOff(page), []);
  await page.close();
});

// The window's own lines, as drawn at 1x: its frame, and the line that sets
// the menu bar off from the client area. Across the middle of each side,
// a pixel darker than either side of it.
const lines = [
  { name: 'the window\'s frame', selector: 'main', sides: ['top', 'bottom', 'left', 'right'] },
  { name: 'the line under the menu bar', selector: '[role="menubar"]', sides: ['bottom'] },
];

test('at 1x the window\'s lines are drawn', async (t) => {
  const page = await openGame(shared.session, { width: 800, height: 600 });
  const light = ([r, g, b]) => r + g + b;
  for (const line of lines) {
    await t.test(line.name, async () => {
      const unlined = [];
      for (const side of line.sides) {
        const across = (await acrossEdge(page, line.selector, side)).map(light);
        if (Math.min(...across) >= Math.min(across[0], across[across.length - 1])) {
          unlined.push(`${side}: ${across.join(' ')}`);
        }
      }
      assert.deepEqual(unlined, []);
    });
  }
  await page.close();
});

// A phone, and the narrowest width reflow asks for: 320 CSS px, a 1280 x
// 1024 window at 400 % and its 256 px height.
const narrowScreens = [
  { name: 'a 360 x 640 phone', viewport: { width: 360, height: 640, hasTouch: true, deviceScaleFactor: 2 } },
  { name: 'a 1280 x 1024 window at 400 % zoom', viewport: { width: 320, height: 256, deviceScaleFactor: 4 } },
];

for (const screen of narrowScreens) {
  test(`on ${screen.name} nothing is cut off, with the menus open or not`, async () => {
    const page = await openGame(shared.session, screen.viewport);
    await playGame(page, [8]);
    assert.deepEqual(await cutOff(page), []);
    for (const path of menuPaths) {
      await openMenus(page, path);
      assert.deepEqual(await cutOff(page), [], `with ${path.join(' > ')} open`);
      await page.click('[role="status"]');  // outside the menus, which cover the board on a narrow screen
    }
    assert.equal(await page.evaluate(() => window.visualViewport.scale), 1, 'no zoom');
    await page.close();
  });
}

const phone = narrowScreens[0].viewport;

// A submenu leaves its menu in sight: on the desktop it opens beside its
// item, touching it, with its first item level with it, as the window's
// menus do; on a phone, below its item and indented, pushing the items
// under it down. Every item of both menus is then where a click on it
// reaches it.
const submenuPlaces = [
  { name: 'at 1x a submenu opens beside its item', viewport: { width: 800, height: 600 }, beside: true },
  { name: 'on a phone a submenu opens below its item', viewport: phone, beside: false },
];

for (const place of submenuPlaces) {
  test(`${place.name}, with its menu in sight`, async () => {
    const page = await openGame(shared.session, place.viewport);
    await openMenus(page, menuPaths[0]);
    const shown = await page.evaluate(() => {
      const item = (name) => [...document.querySelectorAll('[role="menuitem"]')].find((i) => i.textContent === name);
      const boxes = Object.fromEntries(['new game', 'player first', 'computer first', 'exit'].map((name) => {
        const { left, top, right, bottom } = item(name).getBoundingClientRect();
        return [name, { left, top, right, bottom }];
      }));
      const hidden = Object.keys(boxes).filter((name) => {
        const { left, top, right, bottom } = boxes[name];
        return document.elementFromPoint((left + right) / 2, (top + bottom) / 2) !== item(name);
      });
      const submenu = item('player first').closest('[role="menu"]').getBoundingClientRect();
      return { boxes, hidden, submenuLeft: submenu.left };
    });
    assert.deepEqual(shown.hidden, [], 'items out of sight');
    const { 'new game': newGame, 'player first': first, 'computer first': second, exit } = shown.boxes;
    if (place.beside) {
      assert.deepEqual({ left: shown.submenuLeft, top: first.top }, { left: newGame.right, top: newGame.top },
        'the submenu touches its item, its first item level with it');
    } else {
      assert.ok(newGame.bottom <= first.top && first.bottom <= second.top && second.bottom <= exit.top,
        'the submenu\'s items between its item and "exit"');
      assert.ok(first.left > newGame.left, 'the submenu\'s items indented');
    }
    await page.close();
  });
}

// What the window does not show is not drawn either: mid-game with the
// menus open, the window looks the same with each of these taken away.
const unseen = [
  { name: 'the texts for screen readers alone', away: '.offscreen { visibility: hidden !important; }' },
  { name: 'a list\'s marks beside the menu items', away: 'li { list-style: none !important; }' },
];

test('nothing is drawn that the window does not show', async (t) => {
  const page = await openGame(shared.session, { width: 800, height: 600 });
  await playGame(page, [8]);
  await openMenus(page, menuPaths[0]);
  const screen = await page.evaluate(() => ({ left: 0, top: 0, right: innerWidth, bottom: innerHeight }));
  // Until two screenshots agree: a busy WebKitGTK may take one before it
  // has drawn the open menus.
  let drawn = await drawnPixels(page, screen);
  for (let again = await drawnPixels(page, screen); changedPixels(drawn, again) > 0;
    again = await drawnPixels(page, screen)) {
    drawn = again;
  }
  for (const { name, away } of unseen) {
    await t.test(name, async () => {
      await page.evaluate((rule) => {
        const sheet = new CSSStyleSheet();
        sheet.replaceSync(rule);
        document.adoptedStyleSheets = [sheet];
      }, away);
      assert.equal(changedPixels(drawn, await drawnPixels(page, screen)), 0, 'pixels changed');
    });
  }
  await page.close();
});

// The cells as drawn: each one's size, and the least distance between the
// centres of two of them.
const cellBoxes = (page) => page.evaluate(() => {
  const boxes = [...document.querySelectorAll('[role="grid"] [data-cell]')].map((c) => c.getBoundingClientRect());
  const centre = (box) => [box.left + box.width / 2, box.top + box.height / 2];
  let apart = Infinity;
  boxes.forEach((box, i) => {
    for (const other of boxes.slice(i + 1)) {
      const [[x, y], [u, v]] = [centre(box), centre(other)];
      apart = Math.min(apart, Math.hypot(x - u, y - v));
    }
  });
  return { sizes: boxes.map((box) => [box.width, box.height]), apart };
});

// A browser window at a zoom of n00 % has 1/n of its size in CSS pixels. At
// 200 % the window's layout still fits, its cells 24 px apart (what WCAG
// 2.2's 2.5.8 asks of a target smaller than 24 px); from 300 % the narrow
// layout's board stays square and its cells take a finger's 48 px, which
// a low view scrolls to rather than squeeze.
const zooms = [
  { window: [1280, 720], zoom: 2, cells: 'desktop' },
  { window: [1024, 768], zoom: 2, cells: 'desktop' },
  { window: [1280, 720], zoom: 3, cells: 'square' },
  { window: [1280, 720], zoom: 4, cells: 'square' },
];
for (const { window: [width, height], zoom, cells } of zooms) {
  test(`at ${zoom * 100} % zoom in a ${width} x ${height} window nothing is cut off and the cells are large enough`,
    async () => {
      const viewport = { width: Math.round(width / zoom), height: Math.round(height / zoom), deviceScaleFactor: zoom };
      const page = await openGame(shared.session, viewport);
      await playGame(page, [8]);
      assert.deepEqual(await cutOff(page), []);
      const drawn = await cellBoxes(page);
      if (cells === 'desktop') {
        assert.ok(drawn.apart >= 24, `cells ${drawn.apart} px apart`);
      } else {
        for (const [w, h] of drawn.sizes) {
          assert.ok(Math.abs(w - h) < 1 && w >= 48, `a cell of ${w} x ${h} px`);
        }
      }
      await openMenus(page, menuPaths[0]);
      assert.deepEqual(await cutOff(page), [], 'with the menus open');
      await page.close();
    });
}

// A reader's own text size, as the browser's settings give it: a larger
// default font size (Chromium's through its DevTools protocol, Firefox's in
// its profile), and Firefox's minimum font size. Mid-game, the status line
// and the captions grow by `grows` at least, nothing is cut off, nothing
// leaves the window's frame and no control covers another; where the
// window's geometry no longer holds the text, the page takes its layout
// for narrow screens.
const defaultSize = {
  fontSizes: { standard: 32, fixed: 26 },
  preferences: { 'font.size.variable.x-western': 32, 'font.size.monospace.x-western': 26 },
};
const readerSizes = [
  { name: 'a default font size of 32 px', width: 1280, height: 720, grows: 1.5, ...defaultSize },
  { name: 'a default font size of 32 px', width: 1024, height: 768, grows: 1.5, ...defaultSize },
  { name: 'a minimum font size of 26 px', width: 800, height: 600, grows: 1.5,
    preferences: { 'font.minimum-size.x-western': 26 } },
];

// The drawn heights of the status line's text and the buttons' captions.
const textHeights = (page) => page.evaluate(() => [...document.querySelectorAll(
  '[role="status"], [role="toolbar"] button')].map((element) => {
  const range = document.createRange();
  range.selectNodeContents(element);
  return range.getBoundingClientRect().height;
}));

const sessionWith = sessionsWithPreferences();

for (const size of readerSizes) {
  const how = engine === 'firefox' ? 'preferences' : 'fontSizes';
  const skip = cannot(how) || (!size[how] && "Chromium's DevTools protocol sets no minimum font size");
  test(`with ${size.name}, in a ${size.width} x ${size.height} window, the text grows and nothing is cut off or overlaps`,
    { skip }, async () => {
      const viewport = { width: size.width, height: size.height };
      const plain = await openGame(shared.session, viewport);
      await playGame(plain, [8]);
      const before = await textHeights(plain);
      await plain.close();

      const page = await openGame(how === 'preferences' ? await sessionWith(size.preferences) : shared.session, viewport);
      if (how === 'fontSizes') {
        await page.setFontSizes(size.fontSizes);
        await page.reload();
        await waitUntilDrawn(page);
      }
      await playGame(page, [8]);
      const grown = await textHeights(page);
      grown.forEach((height, i) => assert.ok(height >= size.grows * before[i],
        `a text ${before[i]} px high is ${height} px high`));
      assert.deepEqual([...await cutOff(page), ...await outsideFrame(page)], []);
      await page.close();
    });
}
