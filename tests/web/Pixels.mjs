// What the browser drew, from a screenshot: a part of the page as the
// screen shows it, with every colour the browser forces at paint time, in
// every engine (the screenshot is decoded in the page itself).

// Once the last change is painted: two frames on.
const painted = (page) => page.evaluate(
  () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));

// The pixels inside a box of the viewport, { left, top, right, bottom } in
// CSS pixels, grown by `around` on every side: RGBA bytes, row by row.
export async function drawnPixels(page, { left, top, right, bottom }, around = 0) {
  await painted(page);
  const png = (await page.screenshot()).toString('base64');
  return page.evaluate(async (image, box) => {
    const bytes = Uint8Array.from(atob(image), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const pen = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d', { willReadFrequently: true });
    pen.drawImage(bitmap, 0, 0);
    const scale = devicePixelRatio;
    const x = Math.floor((box.left - box.around) * scale);
    const y = Math.floor((box.top - box.around) * scale);
    const width = Math.ceil((box.right + box.around) * scale) - x;
    const height = Math.ceil((box.bottom + box.around) * scale) - y;
    return [...pen.getImageData(x, y, width, height).data];
  }, png, { left, top, right, bottom, around });
}

// How many pixels differ between two drawings of the same box.
export function changedPixels(before, after) {
  let changed = 0;
  for (let i = 0; i < before.length; i += 4) {
    if (before[i] !== after[i] || before[i + 1] !== after[i + 1] || before[i + 2] !== after[i + 2]) {
      changed += 1;
    }
  }
  return changed;
}

// The box of an element found by a CSS selector, or of its text with
// `text`, in CSS pixels of the viewport.
export function boxOf(page, selector, { text = false } = {}) {
  return page.evaluate((wanted, ofText) => {
    const element = document.querySelector(wanted);
    let box = element.getBoundingClientRect();
    if (ofText) {
      const range = document.createRange();
      range.selectNodeContents(element);
      box = range.getBoundingClientRect();
    }
    return { left: box.left, top: box.top, right: box.right, bottom: box.bottom };
  }, selector, text);
}

// An element's outermost pixel across the middle of each side, the pixels
// one and two further in (in inside and deeper), and its middle, as drawn:
// [r, g, b] each, on a desktop screen's pixels. An element may start
// between two pixels, as the page is centred in the window; the browser
// paints it from the nearest one.
export async function edgesAsDrawn(page, selector) {
  const box = await boxOf(page, selector);
  const pixels = await drawnPixels(page, box, 1);
  const [left, top] = [Math.floor(box.left - 1), Math.floor(box.top - 1)];
  const width = Math.ceil(box.right + 1) - left;
  const at = (x, y) => pixels.slice(((y - top) * width + x - left) * 4, ((y - top) * width + x - left) * 4 + 3);
  const [midX, midY] = [Math.round((box.left + box.right) / 2), Math.round((box.top + box.bottom) / 2)];
  const sides = (inward) => ({
    top: at(midX, Math.round(box.top) + inward),
    bottom: at(midX, Math.round(box.bottom) - 1 - inward),
    left: at(Math.round(box.left) + inward, midY),
    right: at(Math.round(box.right) - 1 - inward, midY),
  });
  return { middle: at(midX, midY), ...sides(0), inside: sides(1), deeper: sides(2) };
}

// The pixels across the middle of one side of an element, as drawn, from
// `reach` pixels outside it to `reach` inside: [r, g, b] each, on a desktop
// screen's pixels.
export async function acrossEdge(page, selector, side, reach = 3) {
  const box = await boxOf(page, selector);
  const pixels = await drawnPixels(page, box, reach);
  const [left, top] = [Math.floor(box.left - reach), Math.floor(box.top - reach)];
  const width = Math.ceil(box.right + reach) - left;
  const at = (x, y) => pixels.slice(((y - top) * width + x - left) * 4, ((y - top) * width + x - left) * 4 + 3);
  const [midX, midY] = [Math.round((box.left + box.right) / 2), Math.round((box.top + box.bottom) / 2)];
  const steps = [...Array(2 * reach).keys()].map((i) => i - reach);
  return {
    top: steps.map((i) => at(midX, Math.round(box.top) + i)),
    bottom: steps.map((i) => at(midX, Math.round(box.bottom) - 1 - i)),
    left: steps.map((i) => at(Math.round(box.left) + i, midY)),
    right: steps.map((i) => at(Math.round(box.right) - 1 - i, midY)),
  }[side];
}
