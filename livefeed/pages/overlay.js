// The score bar of one court: /overlay/1 or /overlay/2.
'use strict';

(() => {
  const court = location.pathname.endsWith('/2') ? 1 : 0;
  const bar = document.getElementById('bar');
  const $ = (id) => document.getElementById(id);

  const leds = {
    home: new ZorvaneFeed.Led('888'),
    visitor: new ZorvaneFeed.Led('888'),
    period: new ZorvaneFeed.Led('8'),
    clock: new ZorvaneFeed.Led('88:88'),
  };
  $('home-score').append(leds.home.svg);
  $('visitor-score').append(leds.visitor.svg);
  $('period').append(leds.period.svg);
  $('clock').append(leds.clock.svg);

  function fit() {
    const scale = Math.min(window.innerWidth / 960, window.innerHeight / 96);
    bar.style.transform = 'scale(' + (scale > 0 ? scale : 1) + ')';
  }
  window.addEventListener('resize', fit);
  fit();

  function setText(id, text) {
    const e = $(id);
    if (e.textContent !== text) {
      e.textContent = text;
      e.title = text;
    }
  }

  // The values stay readable in the page itself too, for tools that read the page.
  function setValue(id, value) {
    $(id).dataset.value = value === null ? '' : String(value);
  }

  ZorvaneFeed.connect((state) => {
    const c = state.colors;
    const game = state.courts[court];
    bar.style.background = c.background;
    bar.style.borderColor = c.border;
    bar.style.color = c.border;
    for (const rule of document.querySelectorAll('.rule'))
      rule.style.background = c.border;

    setText('name', game.name);
    setText('home-caption', game.home.caption);
    setText('visitor-caption', game.visitor.caption);
    setText('period-label', state.periodLabel);
    $('home-caption').style.color = c.home;
    $('visitor-caption').style.color = c.visitor;

    leds.home.show(ZorvaneFeed.numberChars(game.home.score, 3), c.score, c.ledBackground, c.border);
    leds.visitor.show(ZorvaneFeed.numberChars(game.visitor.score, 3), c.score, c.ledBackground, c.border);
    leds.period.show(ZorvaneFeed.numberChars(state.period, 1), c.period, c.ledBackground, c.border);
    leds.clock.show(ZorvaneFeed.clockChars(state.clock.text), c.time, c.ledBackground, c.border);
    setValue('home-score', game.home.score);
    setValue('visitor-score', game.visitor.score);
    setValue('period', state.period);
    $('clock').dataset.text = state.clock.text;
    $('clock').dataset.running = String(state.clock.running);
    bar.dataset.buzzer = String(state.buzzer);
  });
})();
