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
