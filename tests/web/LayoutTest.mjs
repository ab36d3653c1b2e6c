// The window's layout as people see it: the desktop's places and colours at
// 1x; on a 360 x 640 phone and at 200 % zoom, nothing cut off, the longest
// status line included; and a whole game by taps on a touch screen.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { cannot } from './Browsers.mjs';
import { cutOff } from './Clipping.mjs';
import { menuItem, openGame, playGame, readWindow, useSession } from './PageSession.mjs';

const shared = useSession({ openTab: false });

// Left, top, width and height in the client area, as the desktop places
// them: the cells by number, the buttons by name, and the status line's
// left and top.
const desktopPlaces = {
  'cell 1': [112, 56, 12, 16], 'cell 2': [136, 56, 12, 16], 'cell 3': [160, 56, 12, 16],
  'cell 4': [112, 88, 12, 16], 'cell 5': [136, 88, 12, 16], 'cell 6': [160, 88, 12, 16],
  'cell 7': [112, 120, 12, 16], 'cell 8': [136, 120, 12, 16], 'cell 9': [160, 120, 12, 16],
  'new game - player first': [56, 160, 185, 33], 'new game - computer first': [56, 208, 185, 33],
  exit: [280, 208, 89, 33],
  status: [200, 88],
};

function places(page) {
  return page.evaluate(() => {
    const client = document.querySelector('.client').getBoundingClientRect();
    const place = (element) => {
      const box = element.getBoundingClientRect();
      return [box.left - client.left, box.top - client.top, box.width, box.height];
    };
    const result = { client: [client.width, client.height] };
    for (const cell of document.querySelectorAll('[data-cell]')) {
      result[`cell ${cell.dataset.cell}`] = place(cell);
    }
    for (const button of document.querySelectorAll('[role="toolbar"] button')) {
      result[button.textContent] = place(button);
    }
    result.status = place(document.querySelector('[role="status"]')).slice(0, 2);
    return result;
  });
}

test('at 1x the controls stand where the desktop has them, in its colours', async () => {
  const page = await openGame(shared.session, { width: 800, height: 600 });
  await playGame(page, [8]);
  assert.deepEqual(await places(page), { client: [527, 283], ...desktopPlaces });
  const cell = await page.evaluate(() => {
    const element = document.querySelector('[data-cell="2"]');
    const style = getComputedStyle(element);
    return [style.backgroundColor, style.color, style.fontWeight, element.textContent];
  });
  assert.deepEqual(cell, ['rgb(102, 102, 102)', 'rgb(255, 255, 255)', '700', '0']);
  assert.deepEqual(await cutOff(page), []);
  await page.close();
});

const phone = { width: 360, height: 640, hasTouch: true, deviceScaleFactor: 2 };

test('on a 360 x 640 phone nothing is cut off, with the menus open or not', async () => {
  const page = await openGame(shared.session, phone);
  await playGame(page, [8]);
  assert.deepEqual(await cutOff(page), []);
  for (const menu of [['main', 'new game'], ['about']]) {
    for (const name of menu) {
      await page.click(menuItem(name));
    }
    assert.deepEqual(await cutOff(page), [], `with ${menu.join(' > ')} open`);
    await page.click('[role="status"]');  // outside the menus, which cover the board on a phone
  }
  assert.equal(await page.evaluate(() => window.visualViewport.scale), 1, 'no zoom');
  await page.close();
});

test('a whole game by taps on a touch screen', { skip: cannot('touch') }, async () => {
  const page = await openGame(shared.session, phone);
  await playGame(page, [1, 2, 4], (selector) => page.tap(selector));
  const shown = await readWindow(page);
  assert.equal(shown.board, 'XX0X0.0..');
  assert.equal(shown.status, 'computer wins');
  await page.close();
});

// A browser window at 200 % has half its size in CSS pixels.
for (const [width, height] of [[1280, 720], [1024, 768]]) {
  test(`at 200 % zoom in a ${width} x ${height} window nothing is cut off`, async () => {
    const page = await openGame(shared.session, { width: width / 2, height: height / 2, deviceScaleFactor: 2 });
    await playGame(page, [8]);
    assert.deepEqual(await cutOff(page), []);
    await page.click(menuItem('main'));
    await page.click(menuItem('new game'));
    assert.deepEqual(await cutOff(page), [], 'with the menus open');
    await page.close();
  });
}
