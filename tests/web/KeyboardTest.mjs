// A whole game from the keyboard, lost as the computer plays it: Return on
// the focused button, digits, Tab to the board, the arrow keys, Home, End
// and Space, with what the window shows and what a screen reader is told
// after each key. Ignored keys change nothing and announce nothing new.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { cannot } from './Browsers.mjs';
import { layoutKeys } from './LayoutKeys.mjs';
import { button, focusedControl, openGame, pressKeys, readWindow, useSession } from './PageSession.mjs';
import { boxOf, changedPixels, drawnPixels } from './Pixels.mjs';

const shared = useSession();

const playerFirst = 'new game - player first';
const onPlayerFirst = `button "${playerFirst}"`;

// Each step: the keys, then the board ('' while hidden), the status line,
// the last announcement and the focused control; where a step names cells,
// the names a screen reader reads for them, by number.
const steps = [
  { keys: ['5'], board: '', status: "let's play tic tac toe", said: "let's play tic tac toe", focus: onPlayerFirst,
    why: 'a digit before the first game is ignored' },
  { keys: ['Enter'], board: '.........', status: "let's play", said: "let's play", focus: onPlayerFirst,
    why: 'Return presses the focused button' },
  { keys: ['1'], board: 'X...0....', status: 'COMPUTER moves after 959 combinations',
    said: 'computer plays cell 5, COMPUTER moves after 959 combinations', focus: onPlayerFirst,
    names: { 1: 'cell 1: X', 5: 'cell 5: 0', 9: 'cell 9: empty' }, why: 'a digit plays its cell' },
  { keys: ['5'], board: 'X...0....', status: 'COMPUTER moves after 959 combinations',
    said: 'computer plays cell 5, COMPUTER moves after 959 combinations', focus: onPlayerFirst,
    why: 'a digit of a taken cell is ignored' },
  { keys: ['Tab'], board: 'X...0....', status: 'COMPUTER moves after 959 combinations',
    said: 'computer plays cell 5, COMPUTER moves after 959 combinations', focus: 'button "exit"',
    why: 'Tab passes the disabled button' },
  { keys: ['Shift+Tab', 'Shift+Tab'], board: 'X...0....', status: 'COMPUTER moves after 959 combinations',
    said: 'computer plays cell 5, COMPUTER moves after 959 combinations', focus: 'cell 1',
    why: 'the board stands above the buttons, one stop before them' },
  { keys: ['ArrowRight', 'Enter'], board: 'XX0.0....', status: 'COMPUTER moves after 36 combinations',
    said: 'computer plays cell 3, COMPUTER moves after 36 combinations', focus: 'cell 2',
    names: { 2: 'cell 2: X', 3: 'cell 3: 0' },
    why: 'an arrow key moves along the board and Return plays the focused cell' },
  { keys: ['ArrowUp', 'ArrowLeft', 'ArrowLeft', 'ArrowDown'], board: 'XX0.0....',
    status: 'COMPUTER moves after 36 combinations',
    said: 'computer plays cell 3, COMPUTER moves after 36 combinations', focus: 'cell 4',
    why: 'the focus stops at the edges of the board' },
  { keys: ['End'], board: 'XX0.0....', status: 'COMPUTER moves after 36 combinations',
    said: 'computer plays cell 3, COMPUTER moves after 36 combinations', focus: 'cell 6',
    why: 'End goes to the end of the row' },
  { keys: ['Control+Home'], board: 'XX0.0....', status: 'COMPUTER moves after 36 combinations',
    said: 'computer plays cell 3, COMPUTER moves after 36 combinations', focus: 'cell 1',
    why: 'Control+Home goes to the first cell' },
  { keys: ['Control+End', 'Home', 'ArrowUp'], board: 'XX0.0....', status: 'COMPUTER moves after 36 combinations',
    said: 'computer plays cell 3, COMPUTER moves after 36 combinations', focus: 'cell 4',
    why: 'Control+End goes to the last cell, and Home to the start of its row' },
  { keys: [' '], board: 'XX0X0.0..', status: 'computer wins', said: 'computer plays cell 7, computer wins',
    focus: 'cell 4', names: { 4: 'cell 4: X', 7: 'cell 7: 0', 6: 'cell 6: empty' },
    why: 'Space plays the focused cell; the computer completes its line' },
  { keys: ['ArrowDown', 'ArrowRight', 'ArrowRight', 'Enter', '6', '9'], board: 'XX0X0.0..', status: 'computer wins',
    said: 'computer plays cell 7, computer wins', focus: 'cell 9', why: 'after "computer wins" every play is ignored' },
  { keys: ['Shift+Tab', 'Tab'], board: 'XX0X0.0..', status: 'computer wins',
    said: 'computer plays cell 7, computer wins', focus: 'cell 9', why: 'Tab comes back to the cell it left' },
];

test('the window starts with the focus on "new game - player first"', async () => {
  assert.equal(await focusedControl(shared.page), onPlayerFirst);
});

test('a lost game by keys', async (t) => {
  for (const step of steps) {
    await t.test(step.why, async () => {
      await pressKeys(shared.page, ...step.keys);
      const shown = await readWindow(shared.page);
      assert.deepEqual(
        { board: shown.board, status: shown.status, said: shown.announcement, focus: await focusedControl(shared.page) },
        { board: step.board, status: step.status, said: step.said, focus: step.focus });
      const names = Object.fromEntries(Object.keys(step.names ?? {}).map((number) => [number, shown.names[number - 1]]));
      assert.deepEqual(names, step.names ?? {}, 'the cells\' names');
    });
  }
});

// Dispatched at the focused button of a new game.
test('digits as each layout types them', async (t) => {
  // Chromium and WebKit make no event with AltGr's state but from the key
  // itself; the module's own test covers that row there.
  const altGraphMade = await shared.page.evaluate(
    () => new KeyboardEvent('keydown', { modifierAltGraph: true }).getModifierState('AltGraph'));
  for (const step of layoutKeys) {
    const skip = step.altGraph && !altGraphMade && 'this engine makes no event with the AltGr state';
    await t.test(step.why, { skip }, async () => {
      await shared.page.focus(button(playerFirst));
      await pressKeys(shared.page, 'Enter');
      await shared.page.evaluate((init) => {
        document.activeElement.dispatchEvent(
          new KeyboardEvent('keydown', { ...init, bubbles: true, cancelable: true }));
      }, { ...step.init, modifierAltGraph: step.altGraph });
      // The computer's reply to cell 5 is cell 1.
      assert.equal((await readWindow(shared.page)).board, step.plays ? '0...X....' : '.........');
    });
  }
});

test('a digit key with Control, Alt or Super plays nothing', async (t) => {
  for (const keys of ['Control+5', 'Alt+5', 'Meta+5']) {
    await t.test(keys, async () => {
      await shared.page.focus(button(playerFirst));
      await pressKeys(shared.page, 'Enter', keys);
      assert.equal((await readWindow(shared.page)).board, '.........');
    });
  }
});

test('a held Return on "new game - player first" starts one game; its repeats after a move change nothing',
  { skip: cannot('repeat') }, async () => {
    await shared.page.focus(button(playerFirst));
    await shared.page.keyDown('Enter');
    await shared.page.press('1');
    const afterMove = await readWindow(shared.page);
    assert.equal(afterMove.board, 'X...0....');
    // A key that is still down goes again as an auto-repeat.
    for (let repeat = 0; repeat < 3; repeat += 1) {
      await shared.page.keyDown('Enter');
    }
    await shared.page.keyUp('Enter');
    assert.deepEqual(await readWindow(shared.page), afterMove);
  });

// The focus can be seen: the pixels drawn in and around a control change as
// the keyboard's focus comes to it. Each row, in turn from a new game with
// the focus on "new game - player first": keys that make the control
// shown, then the keys that bring the focus to it.
const focusMarks = [
  { name: 'a button, "exit"', control: '#Button3', keys: ['Tab'] },
  { name: 'a cell, cell 1', control: '[data-cell="1"]', keys: ['Shift+Tab', 'Shift+Tab'] },
  { name: 'a menu item, "exit"', control: '[role="menu"] [data-action="exit"]', show: ['Alt+m'], keys: ['ArrowDown'] },
];

test('the focus can be seen', async (t) => {
  const page = await openGame(shared.session);
  await pressKeys(page, 'Enter');
  for (const mark of focusMarks) {
    await t.test(mark.name, async () => {
      await pressKeys(page, ...(mark.show ?? []));
      const box = await boxOf(page, mark.control);
      const unfocused = await drawnPixels(page, box, 4);
      await pressKeys(page, ...mark.keys);
      assert.ok(await page.evaluate((control) => document.activeElement === document.querySelector(control),
        mark.control), 'the control has the focus');
      const changed = changedPixels(unfocused, await drawnPixels(page, box, 4));
      assert.ok(changed >= 20, `the focus changes ${changed} pixels`);
      t.diagnostic(`${mark.name}: the focus changes ${changed} pixels`);
    });
  }
  await page.close();
});

// No trap at the page's ends: from "exit", the last of the window's tab
// stops, Tab goes on to the link to the accessibility statement below the
// window, and from that out of the page to the browser's own controls, or,
// in a browser with none (WebKitGTK's MiniBrowser), round to the menu bar;
// Shift+Tab goes back. Each row in a new tab, since a Tab out of the page
// may leave the focus in the browser's own controls.
const statementLink = 'body > footer a';
const pageEnds = [
  { from: button('exit'), keys: ['Tab'], focus: 'a "Accessibility statement"',
    why: 'Tab from "exit" goes to the statement\'s link below the window' },
  { from: statementLink, keys: ['Shift+Tab'], focus: 'button "exit"', why: 'Shift+Tab from the link goes back to "exit"' },
  { from: statementLink, keys: ['Tab'], focus: ['none', 'menuitem "main"'], why: 'Tab from the link leaves the page' },
  { from: statementLink, keys: ['Tab', 'Tab'], focus: 'menuitem "main"', why: 'and the next Tab comes to the menu bar',
    skip: cannot('tabBackIn') },
];

test('Tab and Shift+Tab at the ends of the page', async (t) => {
  for (const step of pageEnds) {
    await t.test(step.why, { skip: step.skip }, async () => {
      const page = await openGame(shared.session);
      await pressKeys(page, 'Enter');
      await page.focus(step.from);
      await pressKeys(page, ...step.keys);
      const onPage = await page.evaluate(() => document.hasFocus() && document.activeElement !== document.body);
      const focus = onPage ? await focusedControl(page) : 'none';
      assert.ok([step.focus].flat().includes(focus), `the focus on ${focus}`);
      await page.close();
    });
  }
});
