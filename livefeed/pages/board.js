// The whole board for a second screen or a tablet, laid out as the board window is
// (positions and font sizes in twips, 20 to a point), scaled to the browser's window.
'use strict';

(() => {
  const SVG = 'http://www.w3.org/2000/svg';
  const board = document.getElementById('board');

  function element(name, attributes, parent) {
    const e = document.createElementNS(SVG, name);
    for (const [key, value] of Object.entries(attributes))
      e.setAttribute(key, value);
    (parent || board).append(e);
    return e;
  }

  const background = element('rect', { x: 0, y: 0, width: 9480, height: 6795 });
  // The two frames: around the clock and around the playing area.
  const frames = [
    element('rect', { x: 2700 + 22, y: 840 + 22, width: 4095 - 45, height: 1605 - 45, fill: 'none', 'stroke-width': 45 }),
    element('rect', { x: 120 + 22, y: 840 + 22, width: 9255 - 45, height: 5865 - 45, fill: 'none', 'stroke-width': 45 }),
  ];

  // A label: a text centred in its box, squeezed to the box's width when longer.
  function label(id, left, top, width, height, points, bold) {
    const t = element('text', { id, x: left + width / 2, y: top + height / 2, 'font-size': points * 20,
                                'font-weight': bold ? 'bold' : 'normal' });
    t.box = width;
    return t;
  }
  function setLabel(t, text, color) {
    t.setAttribute('fill', color);
    if (t.textContent === text)
      return;
    t.textContent = text;
    t.removeAttribute('textLength');
    t.removeAttribute('lengthAdjust');
    if (text && t.getComputedTextLength() > t.box) {
      t.setAttribute('textLength', t.box);
      t.setAttribute('lengthAdjust', 'spacingAndGlyphs');
    }
  }

  // An LED display filling its box: the background all over, the digits centred in it.
  function led(id, layout, left, top, width, height) {
    const d = new ZorvaneFeed.Led(layout);
    const box = element('rect', { x: left, y: top, width, height });
    d.svg.setAttribute('id', id);
    for (const [k, v] of Object.entries({ x: left, y: top, width, height }))
      d.svg.setAttribute(k, v);
    d.svg.setAttribute('preserveAspectRatio', 'xMidYMid meet');
    board.append(d.svg);
    d.box = box;
    return d;
  }

  const title = label('title', 120, 0, 9255, 735, 30, false);
  const createdBy = label('created-by', 3233, 2640, 3015, 375, 11.25, true);
  const periodLabel = label('period-label', 4080, 3000, 1335, 375, 18, false);
  const courts = [
    {
      home: label('home1-caption', 240, 2280, 2475, 615, 20.25, true),
      homeScore: led('home1-score', '888', 480, 2880, 2085, 1305),
      name: label('court1-name', 480, 4200, 2055, 495, 18, true),
      visitorScore: led('visitor1-score', '888', 480, 4680, 2085, 1305),
      visitor: label('visitor1-caption', 480, 6000, 2475, 615, 20.25, true),
    },
    {
      home: label('home2-caption', 6840, 2280, 2475, 615, 20.25, true),
      homeScore: led('home2-score', '888', 6960, 2880, 2085, 1305),
      name: label('court2-name', 6960, 4200, 2055, 495, 18, true),
      visitorScore: led('visitor2-score', '888', 6960, 4680, 2085, 1305),
      visitor: label('visitor2-caption', 6480, 6000, 2475, 615, 20.25, true),
    },
  ];
  const clock = led('clock', '88:88', 2813, 960, 3855, 1365);
  const period = led('period', '8', 4395, 3480, 750, 1215);

  function showLed(d, chars, lit, back, separator, value) {
    d.box.setAttribute('fill', back);
    d.show(chars, lit, back, separator);
    d.svg.dataset.value = value === null ? '' : String(value);
  }

  ZorvaneFeed.connect((state) => {
    const c = state.colors;
    document.body.style.background = c.background;
    background.setAttribute('fill', c.background);
    for (const f of frames)
      f.setAttribute('stroke', c.border);
    setLabel(title, state.title, c.border);
    setLabel(createdBy, 'Zorvane scoreboard', c.border);
    setLabel(periodLabel, state.periodLabel, c.border);
    state.courts.forEach((game, i) => {
      const v = courts[i];
      setLabel(v.home, game.home.caption, c.home);
      setLabel(v.visitor, game.visitor.caption, c.visitor);
      setLabel(v.name, game.name, c.border);
      showLed(v.homeScore, ZorvaneFeed.numberChars(game.home.score, 3), c.score, c.ledBackground, c.border,
              game.home.score);
      showLed(v.visitorScore, ZorvaneFeed.numberChars(game.visitor.score, 3), c.score, c.ledBackground,
              c.border, game.visitor.score);
    });
    showLed(period, ZorvaneFeed.numberChars(state.period, 1), c.period, c.ledBackground, c.border, state.period);
    showLed(clock, ZorvaneFeed.clockChars(state.clock.text), c.time, c.ledBackground, c.border, state.clock.seconds);
    clock.svg.dataset.text = state.clock.text;
    document.title = state.title ? state.title + ' – Zorvane' : 'Zorvane board';
  });
})();
