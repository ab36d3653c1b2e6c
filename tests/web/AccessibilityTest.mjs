// What assistive technology gets: axe-core's audit in each state of the
// window, the toolbar's arrow keys, and, where the engine gives it
// (Chromium), the accessibility tree with the roles and names a screen
// reader reads.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { cannot } from './Browsers.mjs';
import {
  axeAudit, axeSource, button, focusedControl, menuItem, openGame, playGame, pressKeys, useSession,
} from './PageSession.mjs';

// The page's policy forbids inline scripts, so axe-core comes in through the
// browser's automation.
const shared = useSession({ prepare: (page) => page.evaluate(axeSource()) });

async function audit() {
  const { violations, notRun } = await axeAudit(shared.page);
  assert.deepEqual(notRun, [], 'every rule of the tags runs');
  assert.deepEqual(violations, []);
}

const states = [
  { name: 'at start', setUp: async () => {} },
  { name: 'during a game', setUp: () => playGame(shared.page, [5]) },
  { name: 'after "computer wins"', setUp: () => playGame(shared.page, [1, 2, 4]) },
  { name: 'with a submenu open', setUp: async () => {
    await shared.page.click(menuItem('main'));
    await shared.page.click(menuItem('new game'));
  } },
  { name: 'with the about menu open', setUp: async () => {
    await shared.page.press('Escape');
    await shared.page.click(menuItem('about'));
  } },
];

test('axe-core finds no violation', async (t) => {
  for (const state of states) {
    await t.test(state.name, async () => {
      await state.setUp();
      await audit();
    });
  }
});

test('the same announcement twice is a change of the live region each time', async () => {
  const texts = [];
  for (let press = 0; press < 3; press += 1) {
    await shared.page.click(button('new game - player first'));
    texts.push(await shared.page.evaluate(() => document.querySelector('.announcement').textContent));
  }
  assert.deepEqual(texts.map((text) => text.trim()), ["let's play", "let's play", "let's play"]);
  assert.notEqual(texts[0], texts[1]);
  assert.notEqual(texts[1], texts[2]);
  await shared.page.press('Escape');
});

// The buttons are a toolbar, which promises a screen reader's user the
// arrow keys: they move between the enabled buttons and stop at either end;
// with a modifier they are not the toolbar's.
const toolbarKeys = [
  { key: 'ArrowRight', focus: 'exit', why: 'Right passes the disabled button' },
  { key: 'ArrowRight', focus: 'exit', why: 'and stops at the last' },
  { key: 'ArrowUp', focus: 'new game - player first', why: 'Up goes back' },
  { key: 'ArrowLeft', focus: 'new game - player first', why: 'Left stops at the first' },
  { key: 'ArrowDown', focus: 'exit', why: 'Down goes on' },
  { key: 'Shift+ArrowLeft', focus: 'exit', why: 'Shift and an arrow key move nothing' },
];

test('the arrow keys along the toolbar', async (t) => {
  await shared.page.focus(button('new game - player first'));
  for (const step of toolbarKeys) {
    await t.test(step.why, async () => {
      await pressKeys(shared.page, step.key);
      assert.equal(await focusedControl(shared.page), `button "${step.focus}"`);
    });
  }
});

// The tree's nodes, flattened, as [role, name] with the live setting.
async function tree() {
  const nodes = [];
  const walk = (node, path) => {
    nodes.push({ role: node.role, name: node.name, live: node.live, path, node });
    for (const child of node.children ?? []) {
      walk(child, [...path, node.role]);
    }
  };
  walk(await shared.page.accessibilityTree(), []);
  return nodes;
}

test("the engine's accessibility tree", { skip: cannot('accessibilityTree') }, async (t) => {
  await shared.page.press('Escape');
  await playGame(shared.page, [8]);
  const nodes = await tree();
  const find = (role, name) => nodes.filter((n) => n.role === role && (name === undefined || n.name === name));

  await t.test('the title is the window title, and a heading', () => {
    const title = 'Tic Tac Toe by Orvand - Demo - You always have to start';
    assert.equal(nodes[0].name, title);
    assert.equal(find('heading', title).length, 1);
  });
  await t.test('the board is a grid named "board" of nine cells named by content', () => {
    const board = find('grid', 'board');
    assert.equal(board.length, 1);
    const cells = nodes.filter((n) => n.role === 'button' && n.path.includes('grid')).map((n) => n.name);
    assert.deepEqual(cells, ['cell 1: empty', 'cell 2: 0', 'cell 3: empty', 'cell 4: empty', 'cell 5: empty',
      'cell 6: empty', 'cell 7: empty', 'cell 8: X', 'cell 9: empty']);
  });
  // A second live region, or a live status bar, would have the reader say
  // the new status twice after each move.
  await t.test('one live region, polite, that holds the announcement', () => {
    const regions = nodes.filter((n) => n.live && n.live !== 'off');
    assert.deepEqual(regions.map((n) => n.live), ['polite']);
    const text = nodes.filter((n) => n.path.includes(regions[0].role) && n.role === 'StaticText').map((n) => n.name);
    assert.deepEqual(text, ['computer plays cell 2, COMPUTER moves after 2275 combinations']);
  });
  // What a screen reader's status-bar command reads is the bar's name: the
  // window's is the status line's text.
  await t.test('one status bar, named by the status line', () => {
    assert.deepEqual(find('status').map((n) => n.name), ['COMPUTER moves after 2275 combinations']);
  });
  await t.test('the buttons in a toolbar, the second disabled', () => {
    const buttons = nodes.filter((n) => n.role === 'button' && n.path.includes('toolbar'));
    assert.deepEqual(buttons.map((n) => [n.name, Boolean(n.node.disabled)]),
      [['new game - player first', false], ['new game - computer first', true], ['exit', false]]);
  });
  await t.test('the menu bar with its menus', async () => {
    const bars = find('menubar');
    assert.equal(bars.length, 1);
    assert.deepEqual(itemsOf(bars[0].node).map((n) => [n.name, n.haspopup, n.expanded]),
      [['main', 'menu', false], ['about', 'menu', false]]);
    await shared.page.click(menuItem('main'));
    await shared.page.click(menuItem('new game'));
    const open = await tree();
    const menus = open.filter((n) => n.role === 'menu').map((n) => [n.name, itemsOf(n.node).map((m) => m.name)]);
    assert.deepEqual(menus, [['main', ['new game', 'exit']], ['new game', ['player first', 'computer first']]]);
  });
});

// A menu's own items, not those of its submenus.
function itemsOf(menu) {
  const items = [];
  const walk = (node) => {
    for (const child of node.children ?? []) {
      if (child.role === 'menuitem') {
        items.push(child);
      }
      if (child.role !== 'menu') {
        walk(child);
      }
    }
  };
  walk(menu);
  return items;
}

// The accessibility statement, published beside the game: reached by the
// link below the window's frame, outside it; a page of its own in English
// with a title and headings, which axe-core passes and which narrows to a
// phone's width (or 1280 px at 400 %) without scrolling sideways, its
// tables scrolling in boxes of their own. Each row a view of it.
const statementViews = [
  { name: 'in an 800 x 600 window', viewport: { width: 800, height: 600 } },
  { name: '320 px wide, as 1280 px at 400 %', viewport: { width: 320, height: 256, deviceScaleFactor: 4 } },
  { name: 'in a dark scheme', viewport: { width: 800, height: 600 }, skip: cannot('media'),
    media: [{ name: 'prefers-color-scheme', value: 'dark' }] },
];

test('the accessibility statement, from its link beside the window', async (t) => {
  for (const view of statementViews) {
    await t.test(view.name, { skip: view.skip }, async () => {
      const page = await openGame(shared.session, view.viewport);
      if (view.media) {
        await page.emulateMedia(view.media);
      }
      const link = await page.evaluate(() => {
        const found = document.querySelector('a[href]');
        const frame = document.querySelector('main').getBoundingClientRect();
        return { href: found.href, text: found.textContent, inFrame: Boolean(found.closest('main')),
          below: found.getBoundingClientRect().top >= frame.bottom };
      });
      assert.deepEqual({ ...link, href: undefined }, { text: 'Accessibility statement', inFrame: false, below: true,
        href: undefined }, 'the link, below the window and outside its frame');
      await page.goto(link.href);
      const shown = await page.evaluate(() => ({
        path: location.pathname,
        lang: document.documentElement.lang,
        title: document.title,
        heading: document.querySelector('h1')?.textContent,
        headings: document.querySelectorAll('h2').length,
        sideways: document.documentElement.scrollWidth - document.documentElement.clientWidth,
      }));
      assert.deepEqual({ ...shown, headings: shown.headings >= 5 }, {
        path: '/accessibility.html', lang: 'en', title: 'Accessibility statement - Tic Tac Toe',
        heading: 'Accessibility statement', headings: true, sideways: 0,
      });
      await page.evaluate(axeSource());
      const { violations, notRun } = await axeAudit(page);
      assert.deepEqual(notRun, [], 'every rule of the tags runs');
      assert.deepEqual(violations, []);
      await page.close();
    });
  }
});
