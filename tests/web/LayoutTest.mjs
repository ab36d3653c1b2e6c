// The window's layout as people see it: the desktop's places and colours at
// 1x; a whole game by taps on a 360 x 640 touch screen; and at 200 % zoom,
// nothing cut off.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { cutOff } from './Clipping.mjs';
import { openGame, readWindow, useSession } from './PageSession.mjs';

const shared = useSession({ openTab: false });

// Left, top, width and height in the client area, as the desktop places them.
const desktopPlaces = {
  Label1: [112, 56, 12, 16], Label2: [136, 56, 12, 16], Label3: [160, 56, 12, 16],
  Label4: [112, 88, 12, 16], Label5: [136, 88, 12, 16], Label6: [160, 88, 12, 16],
  Label7: [112, 120, 12, 16], Label8: [136, 120, 12, 16], Label9: [160, 120, 12, 16],
  Button1: [56, 160, 185, 33], Button2: [56, 208, 185, 33], Button3: [280, 208, 89, 33],
};

function places(page) {
  return page.evaluate((ids) => {
    const client = document.getElementById('centralwidget').getBoundingClientRect();
    const result = { client: [client.width, client.height] };
    for (const id of ids) {
      const box = document.getElementById(id).getBoundingClientRect();
      result[id] = [box.left - client.left, box.top - client.top, box.width, box.height];
    }
    const status = document.getElementById('Label10').getBoundingClientRect();
    result.Label10 = [status.left - client.left, status.top - client.top];
    return result;
  }, Object.keys(desktopPlaces));
}

test('at 1x the controls stand where the desktop has them, in its colours', async () => {
  const page = await openGame(shared.session, { width: 800, height: 600 });
  await page.click('#Button1');
  await page.click('#Label8');
  const expected = { client: [527, 283], ...desktopPlaces, Label10: [200, 88] };
  assert.deepEqual(await places(page), expected);
  const cell = await page.$eval('#Label2', (element) => {
    const style = getComputedStyle(element);
    return [style.backgroundColor, style.color, style.fontWeight, element.textContent];
  });
  assert.deepEqual(cell, ['rgb(102, 102, 102)', 'rgb(255, 255, 255)', '700', '0']);
  assert.deepEqual(await cutOff(page), []);
  await page.close();
});

test('a whole game by taps on a 360 x 640 touch screen, nothing cut off', async () => {
  const page = await openGame(shared.session, { width: 360, height: 640, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
  const tap = async (id) => {
    const box = await (await page.$(`#${id}`)).boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  };
  await tap('Button1');
  for (const cell of [1, 2, 4]) {
    await tap(`Label${cell}`);
  }
  const shown = await readWindow(page);
  assert.equal(shown.board, 'XX0X0.0..');
  assert.equal(shown.status, 'computer wins');
  assert.deepEqual(await cutOff(page), []);
  for (const menu of [['main1', 'new1'], ['about1']]) {
    for (const id of menu) {
      await tap(id);
    }
    assert.deepEqual(await cutOff(page), [], `with ${menu.join(' > ')} open`);
    await tap('Label10');  // outside the menus, which cover the board on a phone
  }
  assert.equal(await page.evaluate(() => window.visualViewport.scale), 1, 'no zoom');
  await page.close();
});

// A browser window at 200 % has half its size in CSS pixels.
for (const [width, height] of [[1280, 720], [1024, 768]]) {
  test(`at 200 % zoom in a ${width} x ${height} window nothing is cut off`, async () => {
    const page = await openGame(shared.session, { width: width / 2, height: height / 2, deviceScaleFactor: 2 });
    await page.click('#Button1');
    await page.click('#Label8');
    assert.deepEqual(await cutOff(page), []);
    await page.click('#main1');
    await page.click('#new1');
    assert.deepEqual(await cutOff(page), [], 'with the menus open');
    await page.close();
  });
}
