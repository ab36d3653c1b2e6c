// The menu bar from the keyboard and the mouse, as the ARIA menubar pattern
// has it, and "exit".

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { openGame, readWindow, useSession } from './PageSession.mjs';

const shared = useSession();

// The focused control and the menus that are open, by the ids of their items.
const menuState = () => shared.page.evaluate(() => ({
  focus: document.activeElement.id,
  open: [...document.querySelectorAll('[aria-expanded="true"]')].map((item) => item.id),
}));

async function keys(...names) {
  for (const name of names) {
    const [modifier, key] = name.includes('+') ? name.split('+') : [null, name];
    if (modifier) {
      await shared.page.keyboard.down(modifier);
    }
    await shared.page.keyboard.press(key);
    if (modifier) {
      await shared.page.keyboard.up(modifier);
    }
  }
}

const keyCases = [
  { start: 'Button1', keys: ['Shift+Tab'], focus: 'main1', open: [], why: 'the menu bar is one stop before the buttons' },
  { keys: ['ArrowRight'], focus: 'about1', open: [], why: 'Right moves along the bar' },
  { keys: ['ArrowRight'], focus: 'main1', open: [], why: 'and wraps round' },
  { keys: ['ArrowDown'], focus: 'new1', open: ['main1'], why: 'Down opens a menu at its first item' },
  { keys: ['ArrowUp'], focus: 'exit1', open: ['main1'], why: 'Up wraps to the last item' },
  { keys: ['Home'], focus: 'new1', open: ['main1'], why: 'Home goes to the first item' },
  { keys: ['ArrowRight'], focus: 'playerfirst1', open: ['main1', 'new1'], why: 'Right opens a submenu' },
  { keys: ['End'], focus: 'computerfirst1', open: ['main1', 'new1'], why: 'End goes to the last item' },
  { keys: ['ArrowLeft'], focus: 'new1', open: ['main1'], why: 'Left closes the submenu' },
  { keys: ['ArrowLeft'], focus: 'author1', open: ['about1'], why: 'Left in a menu opens the menu before it' },
  { keys: ['Escape'], focus: 'about1', open: [], why: 'Escape closes the menu' },
  { keys: ['Escape'], focus: 'Button1', open: [], why: 'Escape on the bar goes back to where the focus was' },
  { keys: ['Alt+a'], focus: 'author1', open: ['about1'], why: 'Alt and a menu\'s letter open it' },
  { keys: ['Tab'], focus: 'Button1', open: [], why: 'Tab closes the menus and goes on' },
];

test('menus from the keyboard', async (t) => {
  await shared.page.focus('#Button1');
  for (const step of keyCases) {
    await t.test(step.why, async () => {
      await keys(...step.keys);
      assert.deepEqual(await menuState(), { focus: step.focus, open: step.open });
    });
  }
});

test('"player first" and "computer first" from the keyboard start games', async () => {
  await shared.page.focus('#Button3');
  await keys('Alt+m', 'Enter', 'ArrowDown', 'Enter');
  let shown = await readWindow(shared.page);
  assert.match(shown.board, /^[.]*0[.]*$/);
  const opening = shown.board.indexOf('0') + 1;
  assert.ok(opening >= 1 && opening <= 8);
  assert.equal(shown.status, "let's play");
  assert.equal(shown.announcement, `computer plays cell ${opening}, let's play`);
  assert.deepEqual(await menuState(), { focus: 'Button3', open: [] });

  // The items' letters choose them.
  await keys('Alt+m', 'n', 'p');
  shown = await readWindow(shared.page);
  assert.equal(shown.board, '.........');
  assert.equal(shown.announcement, "let's play");
});

test('a digit in an open menu plays nothing', async () => {
  await keys('Alt+m', '5', 'Escape');
  assert.equal((await readWindow(shared.page)).board, '.........');
});

test('the about items show their text and do nothing', async () => {
  await shared.page.click('#Label5');
  const before = await readWindow(shared.page);
  for (const item of ['author1', 'email1', 'Created199809171', 'homepage1']) {
    await shared.page.click('#about1');
    await shared.page.click(`#${item}`);
    assert.deepEqual(await readWindow(shared.page), before);
    assert.deepEqual((await menuState()).open, []);
  }
});

test('menus by the mouse', async () => {
  await shared.page.click('#main1');
  await shared.page.click('#new1');
  assert.deepEqual((await menuState()).open, ['main1', 'new1']);
  await shared.page.click('#playerfirst1');
  assert.equal((await readWindow(shared.page)).board, '.........');
  await shared.page.click('#main1');
  await shared.page.click('#Panel1');
  assert.deepEqual((await menuState()).open, [], 'a click elsewhere closes the menu');
  assert.deepEqual(shared.page.errors, []);
});

test('"exit" ends the page', async (t) => {
  for (const how of [['#Button3'], ['#main1', '#exit1']]) {
    await t.test(how.join(' then '), async () => {
      const exitPage = await openGame(shared.session);
      const closed = new Promise((resolve) => exitPage.once('close', resolve));
      const left = exitPage.waitForNavigation();
      for (const selector of how) {
        await exitPage.click(selector);
      }
      await Promise.race([closed, left]);
      assert.ok(exitPage.isClosed() || exitPage.url() === 'about:blank', exitPage.url());
    });
  }
});
