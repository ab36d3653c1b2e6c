// Whether a person sees all of the page without scrolling sideways: every
// shown control, open menu item and the status line inside the page's
// width, and its text inside its box. The status line's box is its live
// region's, which has to grow with the text. Above and below, a text's box
// is its font's full height, which Firefox rounds half a pixel past the
// 16 px line on each side; a pixel of that is no cut.
export function cutOff(page) {
  return page.evaluate(() => {
    const problems = [];
    const width = document.documentElement.clientWidth;
    if (document.documentElement.scrollWidth > width) {
      problems.push(`the page scrolls sideways: ${document.documentElement.scrollWidth} > ${width}`);
    }
    for (const element of document.querySelectorAll('button, [role="menuitem"], [role="status"]')) {
      const box = element.getBoundingClientRect();
      if (box.width === 0) {
        continue;  // hidden
      }
      const name = element.id || element.parentElement.id;
      if (box.left < 0 || box.right > width || box.top + window.scrollY < 0) {
        problems.push(`${name} outside the page: ${box.left}..${box.right}`);
      }
      const range = document.createRange();
      range.selectNodeContents(element);
      const text = range.getBoundingClientRect();
      const around = element.closest('[role="status"]')?.getBoundingClientRect() ?? box;
      if (text.width > 0 && (text.left < around.left || text.right > around.right || text.top < around.top - 1
          || text.bottom > around.bottom + 1)) {
        problems.push(`${name}'s text overflows its box`);
      }
    }
    return problems;
  });
}

// Whether everything stays inside the game's window frame and the window's
// controls clear one another: each shown control, open menu item and the
// status line's text inside the frame, and no two of the buttons, the board
// and the status line's text overlapping. An open menu covers the controls
// below it, as on the desktop.
export function outsideFrame(page) {
  return page.evaluate(() => {
    const problems = [];
    const frame = document.querySelector('main').getBoundingClientRect();
    const inside = (box) => box.left >= frame.left && box.right <= frame.right && box.top >= frame.top
      && box.bottom <= frame.bottom;
    const textBox = (element) => {
      const range = document.createRange();
      range.selectNodeContents(element);
      return range.getBoundingClientRect();
    };
    for (const element of document.querySelectorAll('button, [role="menuitem"], [role="status"]')) {
      const box = element.getBoundingClientRect();
      const text = textBox(element);
      if (box.width > 0 && (!inside(box) || (text.width > 0 && !inside(text)))) {
        problems.push(`${element.id || element.parentElement.id} outside the frame`);
      }
    }
    const controls = [...document.querySelectorAll('[role="toolbar"] button'), document.querySelector('[role="grid"]')]
      .map((element) => [element.id, element.getBoundingClientRect()]);
    controls.push(['status', textBox(document.querySelector('[role="status"]'))]);
    controls.forEach(([name, box], i) => {
      for (const [other, otherBox] of controls.slice(i + 1)) {
        if (box.left < otherBox.right && otherBox.left < box.right && box.top < otherBox.bottom
            && otherBox.top < box.bottom) {
          problems.push(`${name} overlaps ${other}`);
        }
      }
    });
    return problems;
  });
}
