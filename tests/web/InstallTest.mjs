// The game installs as an app: the manifest that the page links names it
// as the desktop does, opens it in an app window of its own at the page
// itself, and gives icons that load at their sizes. Where the engine says
// itself whether it would offer the install (Chromium), it finds nothing
// in the way.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { cannot } from './Browsers.mjs';
import { useSession } from './PageSession.mjs';

const shared = useSession();

// The desktop entry's fields, which the manifest shares with the menus of
// the desktop.
const desktopEntry = Object.fromEntries(readFileSync(
  path.join(process.env.TICTACTOE_SOURCE_DIR ?? '', 'data', 'org.example.TicTacToe.desktop'), 'utf8')
  .split('\n').map((line) => /^(\w+)=(.*)$/.exec(line)?.slice(1)).filter(Boolean));

// The manifest as the page links it, with its addresses resolved as a
// browser resolves them, and each icon as it loads.
const linkedManifest = (page) => page.evaluate(async () => {
  const address = new URL(document.querySelector('link[rel="manifest"]').getAttribute('href'), document.baseURI);
  const manifest = await (await fetch(address)).json();
  const resolve = (url) => new URL(url, address).href;
  const icons = await Promise.all((manifest.icons ?? []).map(async (icon) => {
    const image = new Image();
    image.src = resolve(icon.src);
    const loaded = await image.decode().then(() => `${image.naturalWidth}x${image.naturalHeight}`, () => 'no image');
    return { type: icon.type, sizes: icon.sizes, loaded: loaded !== 'no image' && (icon.sizes === 'any' || loaded) };
  }));
  return {
    manifest,
    id: resolve(manifest.id ?? manifest.start_url),
    start: resolve(manifest.start_url),
    scope: resolve(manifest.scope ?? '.'),
    icons,
    title: document.title,
    description: document.querySelector('meta[name="description"]').content,
    colours: [manifest.background_color, manifest.theme_color].map((colour) => CSS.supports('color', colour)),
  };
});

test('the linked manifest', async (t) => {
  const linked = await linkedManifest(shared.page);
  const { url } = shared.session;
  const cases = [
    { why: 'named as the window and the desktop entry', shown: [linked.manifest.name, linked.manifest.short_name,
      linked.manifest.description], wanted: [linked.title, desktopEntry.Name, desktopEntry.Comment] },
    { why: 'the description is the page\'s', shown: linked.description, wanted: desktopEntry.Comment },
    { why: 'an app window of its own', shown: linked.manifest.display, wanted: 'standalone' },
    { why: 'it starts at the page, which is its identity, in a scope of the page\'s folder',
      shown: [linked.start, linked.id, linked.scope], wanted: [url, url, url] },
    { why: 'colours a browser reads', shown: linked.colours, wanted: [true, true] },
    // A scalable icon loads at any size; the other, at the size it gives.
    { why: 'an icon of any size and one of 256 px, each loading', shown: linked.icons, wanted: [
      { type: 'image/svg+xml', sizes: 'any', loaded: true }, { type: 'image/png', sizes: '256x256', loaded: '256x256' },
    ] },
  ];
  for (const step of cases) {
    await t.test(step.why, () => assert.deepEqual(step.shown, step.wanted));
  }
});

test('the browser would install the page as an app', { skip: cannot('installability') }, async () => {
  assert.deepEqual(await shared.page.installability(), { errors: [], manifestErrors: [] });
});
