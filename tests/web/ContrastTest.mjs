// Legible in every colour setting a player may have: the default palette,
// a dark scheme, forced colours and more contrast, on the desktop and on a
// phone, with the board in play and with the menus open. The contrast comes
// from the colours drawn, so a system colour that differs by engine or
// setting is measured as it is.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { cannot } from './Browsers.mjs';
import {
  barMinimum, cellMinimum, contrast, drawnMenuContrast, luminance, luminanceRatio, textMinimum,
} from './Contrast.mjs';
import { openGame, sessionsWithPreferences, useSession } from './PageSession.mjs';
import { boxOf, changedPixels, drawnPixels, edgesAsDrawn } from './Pixels.mjs';

const shared = useSession({ openTab: false });

// A setting is emulated where the engine can (media), else set in the
// profile of a browser of its own (preferences), where the engine takes it.
const settings = [
  { name: 'the default palette', media: [], dark: false },
  { name: 'a dark scheme', media: [{ name: 'prefers-color-scheme', value: 'dark' }], dark: true,
    preferences: { 'layout.css.prefers-color-scheme.content-override': 0 } },
  { name: 'forced colours', media: [{ name: 'forced-colors', value: 'active' }], dark: false },
  { name: 'forced colours, dark', media: [{ name: 'forced-colors', value: 'active' }, { name: 'prefers-color-scheme', value: 'dark' }], dark: true },
  { name: 'more contrast', media: [{ name: 'prefers-contrast', value: 'more' }], dark: false },
  { name: 'more contrast, dark', media: [{ name: 'prefers-contrast', value: 'more' }, { name: 'prefers-color-scheme', value: 'dark' }], dark: true },
];

const screens = [
  { name: 'desktop', viewport: { width: 800, height: 600 } },
  { name: 'phone', viewport: { width: 360, height: 640, isMobile: true, hasTouch: true, deviceScaleFactor: 2 } },
];

const named = (role, name) => `::-p-aria([name="${name}"][role="${role}"])`;

// Why a setting cannot be had in this engine, or false.
const unset = (setting) => setting.media.length > 0 && (!setting.preferences || cannot('preferences'))
  && cannot('media');

const sessionWith = sessionsWithPreferences();

// The game in a new tab, with the setting in force.
async function openWith(setting, viewport) {
  if (setting.media.length > 0 && cannot('media')) {
    return openGame(await sessionWith(setting.preferences), viewport);
  }
  const page = await openGame(shared.session, viewport);
  if (setting.media.length > 0) {
    await page.emulateMedia(setting.media);
  }
  return page;
}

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
      await t.test(setting.name, { skip: unset(setting) }, async () => {
        const page = await openWith(setting, screen.viewport);
        assert.equal(await windowIsDark(page), setting.dark, 'the window follows the scheme');

        await page.click(named('button', 'new game - player first'));
        await page.click(named('button', 'cell 5: empty'));
        const inPlay = await contrast(page);
        assert.equal(inPlay.cells, 9);
        assert.deepEqual(inPlay.problems, [], 'with the board in play');

        await page.focus(named('button', 'new game - player first'));
        await page.press('Shift+Tab');
        const focused = await contrast(page);
        assert.equal(focused.frames, 1, 'Shift+Tab from "new game - player first" comes to the board');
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
// the open menu items are measured in the pixels drawn: the bar that marks
// the focused or open item against the menu (the only sign of the focus,
// 3:1), and the item's text on it.
test('the open menu items\' bars and text as drawn', async (t) => {
  for (const setting of settings) {
    await t.test(setting.name, { skip: unset(setting) }, async () => {
      const page = await openWith(setting);
      await page.click(named('menuitem', 'main'));
      await page.click(named('menuitem', 'new game'));
      await page.focus(named('menuitem', 'player first'));
      const drawn = await drawnMenuContrast(page);
      assert.deepEqual(drawn.map((item) => item.name), ['main', 'new game', 'player first']);
      for (const item of drawn) {
        assert.ok(item.bar >= barMinimum, `"${item.name}"'s bar: ${item.bar}:1 against the menu`);
        assert.ok(item.ratio >= textMinimum, `"${item.name}": ${item.ratio}:1`);
      }
      t.diagnostic(`${setting.name}: ${drawn.map((item) => `"${item.name}" text ${item.ratio}:1, bar ${item.bar}:1`)
        .join('; ')}`);
      await page.close();
    });
  }
});

// Forced colours leave no shade to draw a raised edge with: each button is
// framed on all four sides, light or dark. On each side, across the middle
// of the edge, one of the pixels at the edge differs from the window's
// colour beyond it.
test('under forced colours every button is framed on all four sides', async (t) => {
  for (const setting of settings.filter((s) => s.media.some((m) => m.name === 'forced-colors'))) {
    await t.test(setting.name, { skip: unset(setting) }, async () => {
      const page = await openWith(setting);
      for (const name of ['new game - player first', 'new game - computer first', 'exit']) {
        const box = await page.evaluate((wanted) => {
          const button = [...document.querySelectorAll('button')].find((b) => b.textContent === wanted);
          const { left, top, right, bottom } = button.getBoundingClientRect();
          return { left, top, right, bottom };
        }, name);
        const around = 2;
        const pixels = await drawnPixels(page, box, around);
        const width = Math.ceil(box.right + around) - Math.floor(box.left - around);
        const height = pixels.length / 4 / width;
        const at = (x, y) => pixels.slice((y * width + x) * 4, (y * width + x) * 4 + 3).join();
        const [midX, midY] = [Math.floor(width / 2), Math.floor(height / 2)];
        // From the window beyond each side, inwards across the edge.
        const sides = {
          top: (i) => at(midX, i),
          bottom: (i) => at(midX, height - 1 - i),
          left: (i) => at(i, midY),
          right: (i) => at(width - 1 - i, midY),
        };
        for (const [side, pixel] of Object.entries(sides)) {
          const edge = [1, 2, 3, 4].map(pixel);
          assert.ok(edge.some((colour) => colour !== pixel(0)),
            `"${name}" shows no edge at its ${side}: ${edge.join(' ')} on ${pixel(0)}`);
        }
      }
      await page.close();
    });
  }
});

// The classic look's raised edge, in each setting that keeps the page's own
// colours: the buttons and an open menu lit from the top left, each's top
// and left edges lighter than its bottom and right ones, each edge a pixel
// wide (its colour not that of the line inside it), and a shadow's line
// inside the bottom and right edges alone (the line inside the top and left
// edges is the face further in).
test('buttons and menus are raised in every colour setting but forced colours', async (t) => {
  for (const setting of settings.filter((s) => !s.media.some((m) => m.name === 'forced-colors'))) {
    await t.test(setting.name, { skip: unset(setting) }, async () => {
      const page = await openWith(setting);
      await page.click(named('menuitem', 'main'));
      for (const selector of ['#Button1', '#Button2', '#Button3', '[role="menubar"] > li > [role="menu"]']) {
        const { inside, deeper, ...edges } = await edgesAsDrawn(page, selector);
        const lit = (a, b) => luminance(edges[a]) > luminance(edges[b]);
        const sides = ['top', 'bottom', 'left', 'right'];
        assert.deepEqual({
          lit: [lit('top', 'bottom'), lit('left', 'right')],
          thin: sides.filter((side) => edges[side].join() !== inside[side].join()),
          shadowed: sides.filter((side) => inside[side].join() !== deeper[side].join()),
        }, { lit: [true, true], thin: sides, shadowed: ['bottom', 'right'] },
        `${selector}: ${sides.map((s) => `${s} ${edges[s].join()} on ${inside[s].join()}, ${deeper[s].join()}`)
          .join('; ')}`);
      }
      await page.close();
    });
  }
});

// More contrast and forced colours frame each cell, which otherwise stands
// out by its fill alone: across the middle of each side, the pixel at the
// cell's edge stands out from the fill inside it as a boundary must (3:1).
// An empty cell's middle is its fill.
test('with more contrast or forced colours each cell is framed on all four sides', async (t) => {
  const framing = settings.filter((s) => s.media.some((m) => ['prefers-contrast', 'forced-colors'].includes(m.name)));
  for (const setting of framing) {
    await t.test(setting.name, { skip: unset(setting) }, async () => {
      const page = await openWith(setting);
      await page.click(named('button', 'new game - player first'));
      const { middle: fill, top, bottom, left, right } = await edgesAsDrawn(page, '[data-cell="1"]');
      for (const [side, edge] of Object.entries({ top, bottom, left, right })) {
        const ratio = luminanceRatio(edge, fill);
        assert.ok(ratio >= cellMinimum, `cell 1's ${side} edge ${edge.join()} on its fill ${fill.join()}: ${ratio}:1`);
      }
      await page.close();
    });
  }
});

// Forced colours keep only the system's colours, in what the browser
// forces and in what the page draws itself where it keeps its own (the
// open menu item, the disabled caption): every colour of every element
// shown, its text, background, edges, frame and shadows, is one of the
// system colours or none, with the menus open and an item focused.
test('under forced colours the page draws only system colours', async (t) => {
  for (const setting of settings.filter((s) => s.media.some((m) => m.name === 'forced-colors'))) {
    await t.test(setting.name, { skip: unset(setting) }, async () => {
      const page = await openWith(setting);
      await page.click(named('menuitem', 'main'));
      await page.click(named('menuitem', 'new game'));
      await page.focus(named('menuitem', 'player first'));
      const foreign = await page.evaluate(() => {
        const probe = document.createElement('span');
        document.body.append(probe);
        const system = new Set(['Canvas', 'CanvasText', 'LinkText', 'VisitedText', 'ActiveText', 'ButtonFace',
          'ButtonText', 'ButtonBorder', 'Field', 'FieldText', 'Highlight', 'HighlightText', 'SelectedItem',
          'SelectedItemText', 'Mark', 'MarkText', 'GrayText', 'AccentColor', 'AccentColorText'].map((name) => {
          probe.style.color = name;
          return getComputedStyle(probe).color;
        }));
        probe.remove();
        const found = [];
        for (const element of document.body.querySelectorAll('*')) {
          if (!element.checkVisibility({ visibilityProperty: true })) {
            continue;
          }
          const style = getComputedStyle(element);
          const sides = ['Top', 'Right', 'Bottom', 'Left'].filter((side) => style[`border${side}Style`] !== 'none');
          const colours = [style.color, style.backgroundColor, ...sides.map((side) => style[`border${side}Color`]),
            ...(style.outlineStyle === 'none' ? [] : [style.outlineColor]),
            ...`${style.textShadow} ${style.boxShadow}`.match(/rgba?\([^)]*\)/g) ?? []];
          // A colour with no alpha draws nothing, whatever its shade.
          for (const colour of colours.filter((c) => !system.has(c) && !/, 0\)$/.test(c))) {
            found.push(`${element.id || element.localName}: ${colour}`);
          }
        }
        return [...new Set(found)];
      });
      assert.deepEqual(foreign, []);
      await page.close();
    });
  }
});

// The disabled button reads as unavailable in every setting: its caption
// stands out from the button less than the same caption enabled, and is
// never heavier, in the pixels drawn. Ink is a pixel on the caption's side
// of the face (darker on a light face, lighter on a dark one) and at least
// 1.5:1 off it: the classic etch, a pixel down and right in a shade barely
// off the face or on its other side, is none, and the ButtonText etch of
// forced colours or a grey one on a dark window is. The etch itself shows
// against the same caption with it taken away, except under forced
// colours, where the caption is GrayText alone, as the browsers draw a
// disabled control.
const inkRatio = 1.5;
const caption = (pixels) => {
  const luminance = (i) => {
    const linear = (c) => (c / 255 <= 0.04045 ? c / 255 / 12.92 : ((c / 255 + 0.055) / 1.055) ** 2.4);
    return 0.2126 * linear(pixels[i]) + 0.7152 * linear(pixels[i + 1]) + 0.0722 * linear(pixels[i + 2]);
  };
  // The face is the commonest colour, by the first pixel that has it.
  const counts = new Map();
  for (let i = 0; i < pixels.length; i += 4) {
    const colour = pixels.slice(i, i + 3).join();
    const seen = counts.get(colour) ?? { count: 0, at: i };
    counts.set(colour, { count: seen.count + 1, at: seen.at });
  }
  const face = luminance([...counts.values()].sort((a, b) => b.count - a.count)[0].at);
  const shades = [];
  for (let i = 0; i < pixels.length; i += 4) {
    const shade = luminance(i);
    shades.push({ ratio: (Math.max(shade, face) + 0.05) / (Math.min(shade, face) + 0.05), darker: shade < face });
  }
  const strongest = shades.reduce((a, b) => (b.ratio > a.ratio ? b : a));
  return {
    ink: shades.filter((s) => s.darker === strongest.darker && s.ratio >= inkRatio).length,
    strongest: strongest.ratio,
  };
};
const forced = (setting) => setting.media.some((m) => m.name === 'forced-colors');

test('the disabled caption reads as unavailable, in every colour setting', async (t) => {
  for (const setting of settings) {
    await t.test(setting.name, { skip: unset(setting) }, async () => {
      const page = await openWith(setting);
      const box = await boxOf(page, 'button:disabled', { text: true });
      const disabled = await drawnPixels(page, box, 2);
      await page.evaluate(() => {
        const sheet = new CSSStyleSheet();
        sheet.replaceSync('button:disabled { text-shadow: none !important; }');
        document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
      });
      const etch = changedPixels(disabled, await drawnPixels(page, box, 2));
      await page.evaluate(() => {
        document.querySelector('button:disabled').disabled = false;
      });
      const enabled = caption(await drawnPixels(page, box, 2));
      const shown = caption(disabled);
      t.diagnostic(`${setting.name}: etch in ${etch} pixels; ink ${shown.ink} against ${enabled.ink} enabled, `
        + `contrast ${Math.round(shown.strongest * 100) / 100}:1 against ${Math.round(enabled.strongest * 100) / 100}:1`);
      // A caption of some twenty letters: its etch shows in well over a
      // hundred pixels.
      if (forced(setting)) {
        assert.equal(etch, 0, 'under forced colours the caption has no etch');
      } else {
        assert.ok(etch >= 100, `the etch changes ${etch} pixels`);
      }
      assert.ok(shown.strongest < enabled.strongest,
        `the disabled caption stands ${shown.strongest}:1 off its face, the enabled one ${enabled.strongest}:1`);
      assert.ok(shown.ink <= enabled.ink, `the disabled caption has ${shown.ink} pixels of ink, the enabled ${enabled.ink}`);
      await page.close();
    });
  }
});
