// The menu bar from the keyboard and the mouse, as the ARIA menubar pattern
// has it, and "exit".

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { cannot } from './Browsers.mjs';
import {
  button, cell, focusedControl, menuItem, openGame, pressKeys, readWindow, useSession, versionItem, waitUntilDrawn,
} from './PageSession.mjs';

const shared = useSession();

// The focused control, and the menus that are open by the names of their items.
const menuState = async () => ({
  focus: await focusedControl(shared.page),
  open: await shared.page.evaluate(() => [...document.querySelectorAll('[aria-expanded="true"]')]
    .map((item) => item.textContent)),
});
const keys = (...names) => pressKeys(shared.page, ...names);

const onPlayerFirst = 'button "new game - player first"';
const keyCases = [
  { keys: ['Shift+Tab'], focus: 'menuitem "main"', open: [], why: 'the menu bar is one stop before the buttons' },
  { keys: ['ArrowRight'], focus: 'menuitem "about"', open: [], why: 'Right moves along the bar' },
  { keys: ['ArrowRight'], focus: 'menuitem "main"', open: [], why: 'and wraps round' },
  { keys: ['ArrowDown'], focus: 'menuitem "new game"', open: ['main'], why: 'Down opens a menu at its first item' },
  { keys: ['Control+ArrowDown'], focus: 'menuitem "new game"', open: ['main'],
    why: 'Control and an arrow key are not the menu\'s' },
  { keys: ['ArrowUp'], focus: 'menuitem "exit"', open: ['main'], why: 'Up wraps to the last item' },
  { keys: ['Home'], focus: 'menuitem "new game"', open: ['main'], why: 'Home goes to the first item' },
  { keys: ['ArrowRight'], focus: 'menuitem "player first"', open: ['main', 'new game'], why: 'Right opens a submenu' },
  { keys: ['End'], focus: 'menuitem "computer first"', open: ['main', 'new game'], why: 'End goes to the last item' },
  { keys: ['Escape'], focus: 'menuitem "new game"', open: ['main'], why: 'Escape in a submenu goes back to its item' },
  { keys: ['ArrowRight', 'End'], focus: 'menuitem "computer first"', open: ['main', 'new game'],
    why: 'Right opens the submenu again' },
  { keys: ['ArrowLeft'], focus: 'menuitem "new game"', open: ['main'], why: 'Left closes the submenu' },
  { keys: ['ArrowLeft'], focus: 'menuitem "Author: the Tic Tac Toe developers"', open: ['about'],
    why: 'Left in a menu opens the menu before it' },
  { keys: ['Escape'], focus: 'menuitem "about"', open: [], why: 'Escape closes the menu' },
  { keys: ['ArrowUp'], focus: 'menuitem "https://tictactoe.example.org/"', open: ['about'],
    why: 'Up on the bar opens a menu at its last item' },
  { keys: ['ArrowUp'], focus: `menuitem "${versionItem}"`, open: ['about'], why: 'Up moves to the item above' },
  { keys: ['ArrowUp'], focus: 'menuitem "email: tictactoe@example.org"', open: ['about'], why: 'and again' },
  { keys: ['ArrowUp'], focus: 'menuitem "Author: the Tic Tac Toe developers"', open: ['about'],
    why: 'and again, to the first item' },
  { keys: ['ArrowUp'], focus: 'menuitem "https://tictactoe.example.org/"', open: ['about'],
    why: 'Up on the first item wraps to the last' },
  { keys: ['ArrowDown'], focus: 'menuitem "Author: the Tic Tac Toe developers"', open: ['about'],
    why: 'Down on the last item wraps to the first' },
  { keys: ['ArrowDown'], focus: 'menuitem "email: tictactoe@example.org"', open: ['about'],
    why: 'Down moves to the item below' },
  { keys: ['Escape'], focus: 'menuitem "about"', open: [], why: 'Escape closes it again' },
  { keys: ['Escape'], focus: onPlayerFirst, open: [], why: 'Escape on the bar goes back to where the focus was' },
  { keys: ['Control+Alt+m'], focus: onPlayerFirst, open: [],
    why: 'Control and Alt with a menu\'s letter, AltGr on Windows, open no menu' },
  { keys: ['Alt+a'], focus: 'menuitem "Author: the Tic Tac Toe developers"', open: ['about'],
    why: 'Alt and a menu\'s letter open it' },
  { keys: ['ArrowRight'], focus: 'menuitem "new game"', open: ['main'],
    why: 'Right in the last menu opens the first' },
  { keys: ['ArrowLeft'], focus: 'menuitem "Author: the Tic Tac Toe developers"', open: ['about'],
    why: 'and Left in the first opens the last' },
  { keys: ['Alt+a'], focus: 'menuitem "Author: the Tic Tac Toe developers"', open: ['about'],
    why: 'Alt and the letter of the last menu open it again' },
  { keys: ['Tab'], focus: onPlayerFirst, open: [], why: 'Tab closes the menus and goes on' },
  { keys: ['Shift+Tab'], focus: 'menuitem "about"', open: [],
    why: 'Shift+Tab comes back to the bar at the menu that was open' },
];

test('menus from the keyboard', async (t) => {
  await shared.page.focus(button('new game - player first'));
  for (const step of keyCases) {
    await t.test(step.why, async () => {
      await keys(...step.keys);
      assert.deepEqual(await menuState(), { focus: step.focus, open: step.open });
    });
  }
});

// Shift+Tab in an open menu closes the menus and goes on backwards from the
// bar, which is the page's first stop: the focus leaves the page, so each
// case has a tab of its own.
const shiftTabCases = [
  { why: 'from the main menu', keys: ['Alt+m'] },
  { why: 'from the about menu', keys: ['Alt+a'] },
  { why: 'from a submenu', keys: ['Alt+m', 'ArrowRight'] },
];

test('Shift+Tab in an open menu leaves the menu bar', async (t) => {
  for (const step of shiftTabCases) {
    await t.test(step.why, async () => {
      const page = await openGame(shared.session);
      await pressKeys(page, ...step.keys, 'Shift+Tab');
      const left = await page.evaluate(() => ({
        inBar: document.querySelector('[role="menubar"]').contains(document.activeElement),
        open: document.querySelectorAll('[aria-expanded="true"]').length,
      }));
      assert.deepEqual(left, { inBar: false, open: 0 }, `the focus is on ${await focusedControl(page)}`);
      await page.close();
    });
  }
});

test('"player first" and "computer first" from the keyboard start games', async () => {
  await shared.page.focus(button('exit'));
  await keys('Alt+m', 'Enter', 'ArrowDown', 'Enter');
  const shown = await readWindow(shared.page);
  assert.match(shown.board, /^[.]*0[.]*$/);
  const opening = shown.board.indexOf('0') + 1;
  assert.ok(opening >= 1 && opening <= 8);
  assert.equal(shown.status, "let's play");
  assert.equal(shown.announcement, `computer plays cell ${opening}, let's play`);
  assert.deepEqual(await menuState(), { focus: 'button "exit"', open: [] });
});

// An item's letter chooses it however it is typed: "n" then "c" starts a
// game with the computer's opening.
const letterCases = [
  { typed: 'plain', keys: ['n', 'c'] },
  { typed: 'with Shift', keys: ['Shift+N', 'Shift+C'] },
  { typed: 'with Caps Lock on', keys: ['N', 'C'] },
];

test('the items\' letters choose them', async (t) => {
  for (const { typed, keys: letters } of letterCases) {
    await t.test(typed, async () => {
      await shared.page.click(button('new game - player first'));
      await keys('Alt+m', ...letters);
      const shown = await readWindow(shared.page);
      assert.match(shown.board, /^[.]*0[.]*$/);
      assert.deepEqual(await menuState(), { focus: onPlayerFirst, open: [] });
    });
  }
});

// Alt and a key open the menu whose letter the key types where it types a
// Latin letter, else the menu whose letter is on the key's place on a US
// keyboard: the events as each layout sends them.
const altKeys = [
  { layout: 'US', key: 'm', code: 'KeyM', open: ['main'] },
  { layout: 'US', key: 'a', code: 'KeyA', open: ['about'] },
  { layout: 'Russian', key: 'ь', code: 'KeyM', open: ['main'] },
  { layout: 'Russian', key: 'ф', code: 'KeyA', open: ['about'] },
  { layout: 'Greek', key: 'μ', code: 'KeyM', open: ['main'] },
  { layout: 'Greek', key: 'α', code: 'KeyA', open: ['about'] },
  { layout: 'French AZERTY', key: 'a', code: 'KeyQ', open: ['about'] },
  { layout: 'French AZERTY', key: 'm', code: 'Semicolon', open: ['main'] },
  { layout: 'French AZERTY', key: 'q', code: 'KeyA', open: [] },
  { layout: 'Russian', key: 'х', code: 'BracketLeft', open: [] },
];
const usKey = ({ key, code }) => code === `Key${key.toUpperCase()}`;

test('Alt and a menu\'s key under keyboard layouts', async (t) => {
  for (const event of altKeys) {
    // A driver that sends keys by character sends a US keyboard's alone.
    const skip = !usKey(event) && cannot('layoutKeys');
    await t.test(`${event.layout}: key "${event.key}", code ${event.code}`, { skip }, async () => {
      await shared.page.focus(button('new game - player first'));
      if (cannot('layoutKeys')) {
        await keys(`Alt+${event.key}`);
      } else {
        await shared.page.sendKey({ key: event.key, code: event.code, modifiers: 1 });
      }
      assert.deepEqual((await menuState()).open, event.open);
    });
  }
  await shared.page.focus(button('new game - player first'));
});

// A key as a layout sends it, with its key and code apart: through the
// browser's own input where the driver can send it, else dispatched at the
// focused element, where the menus' handlers take it alike.
const layoutKey = async ([key, code, alt = false]) => {
  if (!cannot('layoutKeys')) {
    await shared.page.sendKey({ key, code, modifiers: alt ? 1 : 0 });
    return;
  }
  await shared.page.evaluate((init) => {
    document.activeElement.dispatchEvent(new KeyboardEvent('keydown', { ...init, bubbles: true, cancelable: true }));
  }, { key, code, altKey: alt });
};

// Inside a menu, an item's letter chooses it by the key's place on a US
// keyboard where the layout types no Latin letter there, and by the letter
// typed where it types one: Alt and the M key, then N and P, start a new
// game with the person first. From a game with a move played.
const alt = true;
const layoutLetters = [
  { why: 'Russian: Alt+M, N, P', keys: [['ь', 'KeyM', alt], ['т', 'KeyN'], ['з', 'KeyP']], open: [], newGame: true },
  { why: 'Greek: Alt+M, N, P', keys: [['μ', 'KeyM', alt], ['ν', 'KeyN'], ['π', 'KeyP']], open: [], newGame: true },
  { why: 'Russian with Shift: Alt+M, N, P', keys: [['ь', 'KeyM', alt], ['Т', 'KeyN'], ['З', 'KeyP']], open: [],
    newGame: true },
  { why: 'Russian: a key where no item\'s letter is', keys: [['ь', 'KeyM', alt], ['х', 'BracketLeft']], open: ['main'],
    newGame: false },
  { why: 'French AZERTY: the "a" typed on the Q key chooses "Author"', keys: [['a', 'KeyQ', alt], ['a', 'KeyQ']],
    open: [], newGame: false },
  { why: 'French AZERTY: the "q" typed on the A key chooses nothing', keys: [['a', 'KeyQ', alt], ['q', 'KeyA']],
    open: ['about'], newGame: false },
];

test('the items\' letters under keyboard layouts', async (t) => {
  for (const step of layoutLetters) {
    await t.test(step.why, async () => {
      await shared.page.click(button('new game - player first'));
      await shared.page.click(cell(5));
      for (const key of step.keys) {
        await layoutKey(key);
      }
      assert.deepEqual((await menuState()).open, step.open);
      assert.equal((await readWindow(shared.page)).board, step.newGame ? '.........' : '0...X....');
      await keys('Escape');
    });
  }
});

test('a digit in an open menu plays nothing', async () => {
  const before = (await readWindow(shared.page)).board;
  await keys('Alt+m', '5', 'Escape');
  assert.equal((await readWindow(shared.page)).board, before);
});

test('the about items show their text and do nothing', async () => {
  await shared.page.click(cell(5));
  const before = await readWindow(shared.page);
  for (const item of ['Author: the Tic Tac Toe developers', 'email: tictactoe@example.org', versionItem,
    'https://tictactoe.example.org/']) {
    await shared.page.click(menuItem('about'));
    await shared.page.click(menuItem(item));
    assert.deepEqual(await readWindow(shared.page), before);
    assert.deepEqual((await menuState()).open, []);
  }
});

test('menus by the mouse', async () => {
  await shared.page.click(menuItem('main'));
  await shared.page.click(menuItem('main'));
  assert.deepEqual((await menuState()).open, [], 'a second click closes the menu');
  await shared.page.click(menuItem('main'));
  await shared.page.click(menuItem('new game'));
  await shared.page.click(menuItem('new game'));
  assert.deepEqual((await menuState()).open, ['main'], 'and a submenu');
  await shared.page.click(menuItem('new game'));
  assert.deepEqual((await menuState()).open, ['main', 'new game']);
  await shared.page.click(menuItem('player first'));
  assert.equal((await readWindow(shared.page)).board, '.........');
  await shared.page.click(menuItem('main'));
  await shared.page.click('[role="grid"]');
  assert.deepEqual((await menuState()).open, [], 'a click elsewhere closes the menu');
  // A press that makes no click, on the scroll bar or a touch that scrolls,
  // closes it too. No driver presses a scroll bar: the press is sent as the
  // browser sends it.
  await shared.page.click(menuItem('main'));
  await shared.page.evaluate(() => document.body.dispatchEvent(new PointerEvent('pointerdown', { bubbles: true })));
  assert.deepEqual((await menuState()).open, [], 'a press elsewhere closes the menu');
});

// Whether "main" is drawn as "about", which no case here touches: neither
// open nor highlighted.
const mainLooksPlain = () => shared.page.evaluate(() => {
  const looks = (item) => {
    const style = getComputedStyle(item);
    return `${style.backgroundColor} ${style.color}`;
  };
  const [main, about] = document.querySelectorAll('[role="menubar"] > li > [role="menuitem"]');
  return looks(main) === looks(about);
});

// After a choice the bar is drawn as before it: by the mouse or a finger
// the focus goes back where it was, or nowhere, as the window leaves it; by
// the keyboard it stays on the bar where it was nowhere, and shows there.
const focusNow = async () => ((await shared.page.evaluate(() => document.activeElement === document.body))
  ? 'nothing' : focusedControl(shared.page));
const byMouse = (name) => shared.page.click(menuItem(name));
const byTouch = (name) => shared.page.tap(menuItem(name));
const newGame = ['main', 'new game', 'player first'];
const choices = [
  { why: 'by the mouse, from nothing focused', choose: byMouse, items: newGame, focus: 'nothing', plain: true },
  { why: 'by the mouse, from a button', from: 'exit', choose: byMouse, items: newGame, focus: 'button "exit"',
    plain: true },
  { why: 'by the mouse, closing the menu on its own item', choose: byMouse, items: ['main', 'main'],
    focus: 'nothing', plain: true, kept: true },
  { why: 'by touch, from nothing focused', choose: byTouch, items: newGame, focus: 'nothing', plain: true },
  { why: 'by touch, from a button', from: 'exit', choose: byTouch, items: newGame, focus: 'button "exit"',
    plain: true },
  { why: 'by the keyboard, from nothing focused', choose: (name) => keys(name), items: ['Alt+m', 'n', 'p'],
    focus: 'menuitem "main"', plain: false },
];

test('no highlight stays on the menu bar after a choice by pointer', async (t) => {
  for (const step of choices) {
    await t.test(step.why, { skip: step.choose === byTouch && cannot('touch') }, async () => {
      await shared.page.click(button('new game - player first'));
      await shared.page.click(cell(5));
      const before = (await readWindow(shared.page)).board;
      await shared.page.evaluate(() => document.activeElement.blur());
      if (step.from) {
        await shared.page.focus(button(step.from));
      }
      for (const item of step.items) {
        await step.choose(item);
      }
      assert.deepEqual({ focus: await focusNow(), open: (await menuState()).open,
        plain: await mainLooksPlain(), board: (await readWindow(shared.page)).board },
      { focus: step.focus, open: [], plain: step.plain, board: step.kept ? before : '.........' });
    });
  }
});

// "exit" closes a tab that has no history, which every engine allows a page;
// a tab with history goes to an empty page. A fresh tab is the game put in
// place of the new tab's empty page.
test('"exit" ends the page', async (t) => {
  const ways = { 'the button': [button('exit')], 'the menu': [menuItem('main'), menuItem('exit')] };
  const tabs = { 'a fresh tab': [], 'a tab with history': ['?again'] };
  for (const [way, selectors] of Object.entries(ways)) {
    for (const [tab, visits] of Object.entries(tabs)) {
      await t.test(`${way}, in ${tab}`, async () => {
        const exitPage = await shared.session.browser.newPage();
        await exitPage.evaluate((url) => location.replace(url), shared.session.url).catch(() => {});
        await exitPage.waitFor((url) => location.href === url && document.readyState === 'complete', shared.session.url);
        await waitUntilDrawn(exitPage);
        for (const visit of visits) {
          await exitPage.goto(`${shared.session.url}${visit}`);
          await waitUntilDrawn(exitPage);
        }
        assert.equal(await exitPage.evaluate(() => history.length), visits.length + 1);
        for (const selector of selectors) {
          await exitPage.click(selector);
        }
        assert.equal(await exitPage.waitUntilGone(), visits.length === 0 ? 'closed' : 'left');
        await exitPage.close();
      });
    }
  }
});
