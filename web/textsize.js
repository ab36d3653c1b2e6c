// A reader's minimum font size draws the page's text larger than its
// computed size, which the desktop layout's geometry (in rem) follows, so
// that the text would spill out of the cells and the buttons would overlap.
// Measured here, once at load: where the text is drawn larger, the page
// takes its layout for narrow screens, by turning on the style sheet's
// rules for them (those whose condition is (max-width: 35em)).

const narrow = '(max-width: 35em)';

// The size the text is drawn at, against its computed size: the width of
// 100 digits of the client area's font, against that of the same font at
// a size no minimum reaches. The probe is gone before anything is painted
// or read out.
function drawnScale() {
  const client = document.querySelector('.client');
  const probe = (fontSize) => {
    const span = document.createElement('span');
    span.textContent = '0'.repeat(100);
    span.style.fontSize = fontSize;
    client.append(span);
    const width = span.getBoundingClientRect().width;
    span.remove();
    return width;
  };
  const computed = parseFloat(getComputedStyle(client).fontSize);
  return (probe('') / probe('100px')) * (100 / computed);
}

// A few per cent is rounding of a font's widths, not a reader's setting.
if (drawnScale() > 1.05) {
  for (const sheet of document.styleSheets) {
    for (const rule of sheet.cssRules) {
      if (rule instanceof CSSMediaRule && rule.media.mediaText.includes(narrow)) {
        rule.media.appendMedium('all');
      }
    }
  }
}
