// Contrast as a person sees it, from the colours the browser draws: each
// text against the background behind it (4.5:1, WCAG 2.2 AA) and each cell
// of the board, and the focused cell's frame, against the window around it
// (3:1 for a control's boundary). It asks nothing of the browser but evaluate(), so it runs in
// every engine the tests drive.

export const textMinimum = 4.5;
export const cellMinimum = 3;
// The bar that marks the focused menu item: a state's sign, not text.
export const barMinimum = 3;

// The lowest ratios found and every place under its minimum.
export function contrast(page) {
  return page.evaluate(measureContrast, { text: textMinimum, cell: cellMinimum });
}

// Runs in the page, so it stays self-contained: a driver without
// puppeteer passes its source to its own script call.
export function measureContrast(minimum) {
  // Any computed colour (rgb(), color(), oklch(), a system colour) as
  // 8-bit RGBA, through the browser's own conversion.
  const pen = document.createElement('canvas').getContext('2d', { willReadFrequently: true });
  const rgba = (colour) => {
    pen.clearRect(0, 0, 1, 1);
    pen.fillStyle = colour;
    pen.fillRect(0, 0, 1, 1);
    const [r, g, b, a] = pen.getImageData(0, 0, 1, 1).data;
    return [r, g, b, a / 255];
  };
  const over = ([r, g, b, a], [br, bg, bb]) => [r * a + br * (1 - a), g * a + bg * (1 - a), b * a + bb * (1 - a), 1];
  const luminance = ([r, g, b]) => {
    const linear = (c) => (c / 255 <= 0.04045 ? c / 255 / 12.92 : ((c / 255 + 0.055) / 1.055) ** 2.4);
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
  };
  const ratio = (a, b) => {
    const [dark, light] = [luminance(a), luminance(b)].sort((x, y) => x - y);
    return (light + 0.05) / (dark + 0.05);
  };
  // What is painted behind an element: its ancestors' backgrounds, the
  // outermost first, on the page's canvas.
  const behind = (element) => {
    const layers = [];
    for (let e = element; e; e = e.parentElement) {
      layers.unshift(rgba(getComputedStyle(e).backgroundColor));
    }
    return layers.reduce((below, layer) => over(layer, below), [255, 255, 255, 1]);
  };
  const shown = (element) => {
    const box = element.getBoundingClientRect();
    return box.width > 1 && box.height > 1 && element.checkVisibility({ visibilityProperty: true });
  };
  const nameOf = (element) => {
    const named = element.closest('[id]');
    return `${named?.id ?? element.tagName} "${element.textContent.trim().slice(0, 30)}"`;
  };

  const texts = [];
  for (const element of document.body.querySelectorAll('*')) {
    const ownText = [...element.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim());
    if (!ownText || !shown(element)) {
      continue;
    }
    const background = behind(element);
    const text = over(rgba(getComputedStyle(element).color), background);
    texts.push({ name: nameOf(element), ratio: ratio(text, background) });
  }

  // A cell's boundary: whichever of its fill and its frame (an outline or
  // a border) stands out most from the window.
  const cells = [];
  for (const cell of document.querySelectorAll('[role="gridcell"] > button')) {
    if (!shown(cell)) {
      continue;
    }
    const style = getComputedStyle(cell);
    const window = behind(cell.parentElement);
    const fill = over(rgba(style.backgroundColor), window);
    const edges = [fill];
    if (style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 1) {
      edges.push(over(rgba(style.outlineColor), fill));
    }
    if (style.borderTopStyle !== 'none' && parseFloat(style.borderTopWidth) >= 1) {
      edges.push(over(rgba(style.borderTopColor), fill));
    }
    cells.push({ name: nameOf(cell), ratio: Math.max(...edges.map((edge) => ratio(edge, window))) });
  }

  // The focused cell's frame, from the keyboard: around the cell, as a 12
  // by 16 cell has no room for it on its face, so it is drawn on the window
  // and must stand out from that.
  const frames = [];
  const focused = document.activeElement;
  if (focused?.matches('[role="gridcell"] > button:focus-visible')) {
    const style = getComputedStyle(focused);
    const window = behind(focused.parentElement);
    frames.push({
      name: nameOf(focused),
      around: parseFloat(style.outlineOffset) >= 0,
      ratio: ratio(over(rgba(style.outlineColor), window), window),
    });
  }

  const lowest = (list) => Math.min(...list.map((item) => item.ratio));
  const round = (value) => Math.round(value * 100) / 100;
  return {
    lowestText: round(lowest(texts)),
    lowestCell: round(lowest(cells)),
    texts: texts.length,
    cells: cells.length,
    frames: frames.length,
    problems: [
      ...texts.filter((t) => t.ratio < minimum.text).map((t) => `text ${t.name}: ${round(t.ratio)}:1`),
      ...cells.filter((c) => c.ratio < minimum.cell).map((c) => `cell ${c.name}: ${round(c.ratio)}:1`),
      ...frames.filter((f) => !f.around).map((f) => `focus frame of ${f.name}: on the cell`),
      ...frames.filter((f) => f.ratio < minimum.cell).map((f) => `focus frame of ${f.name}: ${round(f.ratio)}:1`),
    ],
  };
}

// The relative luminance of a colour as 8-bit [r, g, b].
export function luminance([r, g, b]) {
  const linear = (c) => (c / 255 <= 0.04045 ? c / 255 / 12.92 : ((c / 255 + 0.055) / 1.055) ** 2.4);
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

// The contrast between two colours as 8-bit [r, g, b], rounded to hundredths.
export function luminanceRatio(a, b) {
  const [dark, light] = [luminance(a), luminance(b)].sort((x, y) => x - y);
  return Math.round(((light + 0.05) / (dark + 0.05)) * 100) / 100;
}

// The open menu items as drawn: in a screenshot, within each item's line
// of text, the commonest colour is the item's bar and the text is the
// colour that stands out most from it; the bar is set against the menu
// beside the item: on the bar right of it (the next item), in a menu left
// of it (the menu's padding), where no submenu stands. A
// colour the browser forces at paint time (a backplate behind the text,
// say) shows here, and in no computed style. Resolves to [{ name, ratio,
// bar }] for each highlighted item: the text's ratio and the bar's.
export async function drawnMenuContrast(page) {
  const boxes = await page.evaluate(async () => {
    // Once the last change is painted: two frames on.
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    return [...document.querySelectorAll('[role="menuitem"]:focus, [role="menuitem"][aria-expanded="true"]')]
      .map((item) => {
        const range = document.createRange();
        range.selectNodeContents(item);
        const { left, top, right, bottom } = range.getBoundingClientRect();
        const box = item.getBoundingClientRect();
        const beside = item.closest('[role="menu"]') ? Math.floor(box.left) - 1 : Math.ceil(box.right);
        return { name: item.textContent, left, top, right, bottom, item: { beside } };
      });
  });
  const png = (await page.screenshot()).toString('base64');
  return page.evaluate(async (image, items) => {
    const bytes = Uint8Array.from(atob(image), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const pen = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d', { willReadFrequently: true });
    pen.drawImage(bitmap, 0, 0);
    const luminance = (r, g, b) => {
      const linear = (c) => (c / 255 <= 0.04045 ? c / 255 / 12.92 : ((c / 255 + 0.055) / 1.055) ** 2.4);
      return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
    };
    const ratio = (a, b) => (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
    return items.map(({ name, left, top, right, bottom, item }) => {
      // A pixel in from the line's edges, which the background's may blur.
      const x = Math.ceil(left) + 1;
      const y = Math.ceil(top) + 1;
      const { data } = pen.getImageData(x, y, Math.floor(right) - 1 - x, Math.floor(bottom) - 1 - y);
      const counts = new Map();
      const shades = [];
      for (let i = 0; i < data.length; i += 4) {
        const colour = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        counts.set(colour, (counts.get(colour) ?? 0) + 1);
        shades.push(luminance(data[i], data[i + 1], data[i + 2]));
      }
      const commonest = [...counts].sort((a, b) => b[1] - a[1])[0][0];
      const background = luminance(commonest >> 16, (commonest >> 8) & 255, commonest & 255);
      const [r, g, b] = pen.getImageData(item.beside, Math.floor((top + bottom) / 2), 1, 1).data;
      const round = (value) => Math.round(value * 100) / 100;
      return {
        name,
        ratio: round(Math.max(...shades.map((shade) => ratio(shade, background)))),
        bar: round(ratio(background, luminance(r, g, b))),
      };
    });
  }, png, boxes);
}
