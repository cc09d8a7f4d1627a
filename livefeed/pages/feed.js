// Zorvane live feed, shared by the pages: the board's state from /live, and LED displays
// drawn as SVG seven-segment digits.
'use strict';

const ZorvaneFeed = (() => {
  // One WebSocket to /live: a snapshot first, then changes, merged into one state object that
  // onState receives after each message. Reconnects by itself (the program may restart).
  function connect(onState) {
    let state = null;
    let delay = 500;
    const open = () => {
      const scheme = location.protocol === 'https:' ? 'wss://' : 'ws://';
      const socket = new WebSocket(scheme + location.host + '/live');
      socket.onmessage = (event) => {
        let message;
        try {
          message = JSON.parse(event.data);
        } catch (e) {
          return;
        }
        if (message.type === 'snapshot') {
          state = message;
        } else if (message.type === 'change' && state && message.seq === state.seq + 1) {
          Object.assign(state, message);
          state.type = 'snapshot';
        } else {
          // A change that does not follow the last one: start again from a snapshot.
          socket.close();
          return;
        }
        delay = 500;
        document.documentElement.dataset.feed = 'live';
        onState(state);
      };
      socket.onclose = () => {
        state = null;
        document.documentElement.dataset.feed = 'offline';
        setTimeout(open, delay);
        delay = Math.min(delay * 2, 4000);
      };
    };
    document.documentElement.dataset.feed = 'connecting';
    open();
  }

  const SVG = 'http://www.w3.org/2000/svg';
  // Lit segments a (top) to g (middle), clockwise from the top, for each character.
  const SEGMENTS = {
    '0': 'abcdef', '1': 'bc', '2': 'abdeg', '3': 'abcdg', '4': 'bcfg', '5': 'acdfg',
    '6': 'acdefg', '7': 'abc', '8': 'abcdefg', '9': 'abcdfg', '-': 'g', ' ': '',
  };
  // A digit cell is 40 by 70, as the board's digits (seven high, four wide).
  const W = 40, H = 70, T = 7, GAP = 1.2, PAD = 10, SPACE = 8, SEP = 14;

  function horizontal(x0, x1, y) {
    const h = T / 2;
    return [[x0, y], [x0 + h, y - h], [x1 - h, y - h], [x1, y], [x1 - h, y + h], [x0 + h, y + h]];
  }
  function vertical(x, y0, y1) {
    const h = T / 2;
    return [[x, y0], [x + h, y0 + h], [x + h, y1 - h], [x, y1], [x - h, y1 - h], [x - h, y0 + h]];
  }
  const SHAPES = {
    a: horizontal(T / 2 + GAP, W - T / 2 - GAP, T / 2),
    b: vertical(W - T / 2, T / 2 + GAP, H / 2 - GAP),
    c: vertical(W - T / 2, H / 2 + GAP, H - T / 2 - GAP),
    d: horizontal(T / 2 + GAP, W - T / 2 - GAP, H - T / 2),
    e: vertical(T / 2, H / 2 + GAP, H - T / 2 - GAP),
    f: vertical(T / 2, T / 2 + GAP, H / 2 - GAP),
    g: horizontal(T / 2 + GAP, W - T / 2 - GAP, H / 2),
  };

  function element(name, attributes) {
    const e = document.createElementNS(SVG, name);
    for (const [key, value] of Object.entries(attributes))
      e.setAttribute(key, value);
    return e;
  }

  function rgb(color) {
    return [1, 3, 5].map((i) => parseInt(color.slice(i, i + 2), 16));
  }
  // The faint colour of an unlit segment: mostly background, a little of the lit colour.
  function unlit(lit, back) {
    const l = rgb(lit), b = rgb(back);
    return 'rgb(' + b.map((v, i) => Math.round(v + (l[i] - v) * 0.12)).join(',') + ')';
  }

  // An LED display of digit cells ('8') and separator places (':'), as one SVG element.
  class Led {
    constructor(layout) {
      this.cells = [];
      let x = PAD;
      const parts = [];
      for (const kind of layout) {
        if (parts.length)
          x += SPACE;
        const width = kind === ':' ? SEP : W;
        parts.push({ kind, x });
        x += width;
      }
      this.width = x + PAD;
      this.height = H + 2 * PAD;
      this.svg = element('svg', { viewBox: '0 0 ' + this.width + ' ' + this.height, class: 'led' });
      this.back = element('rect', { x: 0, y: 0, width: this.width, height: this.height, rx: 4 });
      this.svg.append(this.back);
      for (const part of parts) {
        const g = element('g', { transform: 'translate(' + part.x + ' ' + PAD + ')' });
        const cell = { kind: part.kind, shapes: {} };
        if (part.kind === ':') {
          cell.shapes.top = element('circle', { cx: SEP / 2, cy: H * 0.3, r: T * 0.7 });
          cell.shapes.bottom = element('circle', { cx: SEP / 2, cy: H * 0.7, r: T * 0.7 });
        } else {
          for (const [name, points] of Object.entries(SHAPES))
            cell.shapes[name] = element('polygon', { points: points.map((p) => p.join(',')).join(' ') });
        }
        for (const shape of Object.values(cell.shapes))
          g.append(shape);
        this.svg.append(g);
        this.cells.push(cell);
      }
      this.shown = null;
    }

    // chars: one per place, a digit, '-' or ' ' for a digit cell, ':', '.' or ' ' for a
    // separator place. Colours as "#rrggbb"; separators take their own colour.
    show(chars, lit, back, separator) {
      const key = chars.join('') + lit + back + separator;
      if (key === this.shown)
        return;
      this.shown = key;
      const off = unlit(lit, back);
      this.back.setAttribute('fill', back);
      this.cells.forEach((cell, i) => {
        const c = chars[i] || ' ';
        if (cell.kind === ':') {
          cell.shapes.top.setAttribute('fill', c === ':' ? separator : back);
          cell.shapes.bottom.setAttribute('fill', c === ':' || c === '.' ? separator : back);
        } else {
          const on = SEGMENTS[c] !== undefined ? SEGMENTS[c] : '';
          for (const [name, shape] of Object.entries(cell.shapes))
            shape.setAttribute('fill', on.includes(name) ? lit : off);
        }
      });
    }
  }

  // A whole number right-aligned in its places; null shows nothing, too many digits dashes.
  function numberChars(value, places) {
    const text = value === null || value === undefined ? '' : String(value);
    if (text.length > places)
      return Array(places).fill('-');
    return Array.from(text.padStart(places, ' '));
  }

  // The clock's text in two groups of two around one separator place, as the board shows it:
  // "9:59" as " 9:59", "59.9" as "59.9 ", the time of day "5" (shortly after midnight) as "   5".
  function clockChars(text) {
    const at = text.search(/[:.]/);
    const left = at < 0 ? '' : text.slice(0, at);
    const right = at < 0 ? text : text.slice(at + 1);
    const separator = at < 0 ? ' ' : text[at];
    const rightChars = at < 0 ? right.padStart(2, ' ') : right.padEnd(2, ' ');
    return [...left.padStart(2, ' ').slice(-2), separator, ...rightChars.slice(0, 2)];
  }

  return { connect, Led, numberChars, clockChars };
})();
