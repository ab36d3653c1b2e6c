// Whether a person sees all of the page without scrolling sideways: every
// shown control, open menu item and the status line inside the page's
// width, and its text inside its box.
export function cutOff(page) {
  return page.evaluate(() => {
    const problems = [];
    const width = document.documentElement.clientWidth;
    if (document.documentElement.scrollWidth > width) {
      problems.push(`the page scrolls sideways: ${document.documentElement.scrollWidth} > ${width}`);
    }
    for (const element of document.querySelectorAll('button, [role="menuitem"], [role="status"] > [aria-hidden="true"]')) {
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
      if (text.width > 0 && (text.left < box.left || text.right > box.right || text.top < box.top
          || text.bottom > box.bottom)) {
        problems.push(`${name}'s text overflows its box`);
      }
    }
    return problems;
  });
}
