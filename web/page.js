// The browser player's page: it joins the host's round over a WebSocket and shows what the
// host sends. Each binary frame is one message of the game's protocol, a CBOR map with small
// integer keys, exactly as the desktop player reads and writes it; the page judges nothing
// and never sees more than the host shows every player: hidden slots come as blanks.
'use strict';

const Type = { Hello: 1, Welcome: 2, Refused: 3, Round: 4, Guess: 5, Answer: 6, Board: 7, RoundEnd: 8, Ping: 9, Pong: 10 };
const Key = { type: 0, version: 1, number: 2, text: 3, seconds: 4, reason: 5, board: 6, hidden: 7, strikes: 8, mistakes: 9, state: 10, token: 11 };
const State = { Playing: 1, Lost: 2, Won: 3 };
const SEAT_GONE = 6;
const COLUMNS = 14;
const PING_MS = 5000;
const RETRIES = 8;
const FIRST_TRIES = 3;
const GUESSABLE = 'ABCDEFGHIJKLMNÑOPQRSTUVWXYZ0123456789';

const TEXTS = {
  es: {
    room: 'Código de la sala', name: 'Tu nombre', join: 'ENTRAR', strikes: 'FALLOS', answer: 'La respuesta entera',
    warning: 'Ten cuidado, si te equivocas es muerte rápida.', send: 'RESPONDER', key: 'Letra %1', digit: 'Número %1',
    keys: 'Teclado', board: 'Tablero', hiddenSlot: 'oculta', blank: 'espacio', topic: 'Tema: %1', clock: 'Quedan %1 s',
    connecting: 'Conectando…', joined: 'Dentro. Espera a que empiece la ronda.', round: 'Empieza la ronda. Tema: %1.',
    hit: 'Acierto: %1.', miss: 'Fallo: %1. Llevas %2 de 6.', repeat: 'Ya probaste %1.', won: '¡Has ganado!',
    lost: 'Has perdido.', over: 'Ronda terminada.', phrase: 'La frase era: %1', lostLink: 'Se perdió la conexión. Reconectando…',
    gone: 'No se pudo volver a conectar con el anfitrión.', back: 'De vuelta en la sala.', badName: 'Ese nombre no vale o ya está en la sala.',
    full: 'La sala está llena.', nameTaken: 'Ese nombre ya está en la sala: elige otro.', version: 'Este anfitrión usa otra versión del juego.', protocol: 'El anfitrión rechazó la conexión.',
    cannotJoin: 'No se pudo entrar: mira el código de la sala y la dirección.',
    badRoom: 'Escribe el código de 4 letras que muestra el anfitrión.',
  },
  en: {
    room: 'Room code', name: 'Your name', join: 'JOIN', strikes: 'MISSES', answer: 'The whole answer',
    warning: 'Be careful, wrong is quick death.', send: 'ANSWER', key: 'Letter %1', digit: 'Number %1',
    keys: 'Keyboard', board: 'Board', hiddenSlot: 'hidden', blank: 'space', topic: 'Topic: %1', clock: '%1 s left',
    connecting: 'Connecting…', joined: 'You are in. Wait for the round to start.', round: 'The round starts. Topic: %1.',
    hit: 'Hit: %1.', miss: 'Miss: %1. %2 of 6.', repeat: 'You tried %1 already.', won: 'You won!',
    lost: 'You lost.', over: 'Round over.', phrase: 'The phrase was: %1', lostLink: 'Connection lost. Reconnecting…',
    gone: 'Could not reconnect to the host.', back: 'Back in the room.', badName: 'That name is not allowed or is already in the room.',
    full: 'The room is full.', nameTaken: 'That name is already in the room: choose another.', version: 'This host runs another version of the game.', protocol: 'The host refused the connection.',
    cannotJoin: 'Could not join: check the room code and the address.',
    badRoom: 'Type the 4-letter code the host shows.',
  },
};

const root = document.documentElement;
const hostLang = root.dataset.hostLang;
const lang = hostLang === 'es' || hostLang === 'en' ? hostLang
  : (navigator.language || '').toLowerCase().startsWith('es') ? 'es' : 'en';
const T = TEXTS[lang];
const say = (id, ...args) => args.reduce((s, a, i) => s.replace('%' + (i + 1), a), T[id]);
const $ = (id) => document.getElementById(id);

// ---- CBOR, as much of it as the messages use: maps, unsigned integers, text and bytes ----
// (a byte string is an array of numbers here)

function cborHead(major, n, out) {
  if (n < 24) out.push(major << 5 | n);
  else if (n < 0x100) out.push(major << 5 | 24, n);
  else if (n < 0x10000) out.push(major << 5 | 25, n >> 8, n & 255);
  else out.push(major << 5 | 26, n >>> 24, n >> 16 & 255, n >> 8 & 255, n & 255);
}

function encode(message) {
  const out = [];
  const entries = Object.entries(message);
  cborHead(5, entries.length, out);
  for (const [key, value] of entries) {
    cborHead(0, Number(key), out);
    if (typeof value === 'number') cborHead(0, value, out);
    else if (Array.isArray(value)) {
      cborHead(2, value.length, out);
      out.push(...value);
    } else {
      const bytes = new TextEncoder().encode(value);
      cborHead(3, bytes.length, out);
      out.push(...bytes);
    }
  }
  return new Uint8Array(out);
}

function decode(buffer) {
  const bytes = new Uint8Array(buffer);
  let at = 0;
  const need = (n) => { if (at + n > bytes.length) throw new Error('short'); };
  const head = () => {
    need(1);
    const b = bytes[at++], major = b >> 5, info = b & 31;
    let n = info;
    if (info >= 24) {
      const size = { 24: 1, 25: 2, 26: 4 }[info];
      if (!size) throw new Error('unsupported');
      need(size);
      n = 0;
      for (let i = 0; i < size; ++i) n = n * 256 + bytes[at++];
    }
    return [major, n];
  };
  const value = () => {
    const [major, n] = head();
    if (major === 0) return n;
    if (major === 2 || major === 3) {
      need(n);
      const slice = bytes.subarray(at, at + n);
      at += n;
      return major === 3 ? new TextDecoder('utf-8', { fatal: true }).decode(slice) : Array.from(slice);
    }
    throw new Error('unsupported');
  };
  const [major, count] = head();
  if (major !== 5) throw new Error('not a map');
  const map = {};
  for (let i = 0; i < count; ++i) {
    const key = value();
    map[key] = value();
  }
  if (at !== bytes.length) throw new Error('trailing bytes');
  return map;
}

// ---- the game as the host tells it ----

// The seat's token, from the host's welcome: it takes the seat back after a dropped link (and
// after a reload of the page, from the tab's session storage), whatever the name.
const game = { socket: null, name: '', room: '', joined: false, stop: false, retries: 0, view: null, round: 0, deadline: 0, pings: 0,
  token: JSON.parse(sessionStorage.getItem('token') || 'null') };

function fold(key) {
  const upper = key.toUpperCase();
  if (upper === 'Ñ') return upper;
  return upper.normalize('NFD').replace(/[\u0300-\u036f]/g, '');
}

function announce(text) {
  // A repeated text is said again: the region hears a change.
  const status = $('status');
  status.textContent = status.textContent === text ? text + '\u00a0' : text;
}

function viewOf(m) {
  return { board: m[Key.board], hidden: m[Key.hidden], strikes: m[Key.strikes], mistakes: m[Key.mistakes], state: m[Key.state] };
}

// The board as the game lays it out: the rows of 14 slots the phrase uses, as wide as its
// widest row, centred; a blank takes room but shows nothing. At the round's end the phrase
// comes: the slots still hidden show it in red.
function drawBoard(view, phrase = '') {
  const board = $('board');
  board.replaceChildren();
  // A hidden slot carries a blank: what a row uses is up to its last shown or hidden slot.
  const used = (i) => view.board[i] !== ' ' || view.hidden[i] === 1;
  const rows = [];
  for (let at = 0; at < view.board.length; at += COLUMNS) {
    let length = Math.min(COLUMNS, view.board.length - at);
    while (length > 0 && !used(at + length - 1)) --length;
    rows.push({ at, length });
  }
  while (rows.length > 1 && rows[rows.length - 1].length === 0) rows.pop();
  const width = Math.max(1, ...rows.map((r) => r.length));
  board.style.gridTemplateColumns = `repeat(${width}, 1fr)`;
  board.style.width = `${(100 * width) / COLUMNS}%`;
  const spoken = [];
  rows.forEach((row) => {
    for (let column = 0; column < width; ++column) {
      const i = row.at + column;
      const c = view.board[i] || ' ';
      const hidden = view.hidden[i] === 1;
      const revealed = hidden && phrase[i] && phrase[i] !== ' ';
      const slot = document.createElement('span');
      slot.className = 'slot' + (revealed ? ' letter revealed' : hidden ? ' letter hidden' : c !== ' ' ? ' letter' : '');
      slot.textContent = revealed ? phrase[i] : hidden ? '' : c;
      slot.setAttribute('aria-hidden', 'true');
      board.append(slot);
      spoken.push(revealed ? phrase[i] : hidden ? T.hiddenSlot : c === ' ' ? T.blank : c);
    }
  });
  $('boardLabel').textContent = T.board + ': ' + spoken.join(', ').replace(/(, espacio|, space)+$/, '');
}

function drawFigure(view) {
  // At a death every part shows, also after a wrong answer with fewer strikes, as in the game.
  const lost = view.state === State.Lost;
  for (let part = 1; part <= 6; ++part) $('part' + part).classList.toggle('shown', lost || view.mistakes >= part);
  $('eyes').textContent = view.state === State.Lost ? 'x x' : '- -';
  $('strikes').textContent = view.strikes;
  $('game').classList.toggle('lost', view.state === State.Lost);
  $('game').classList.toggle('won', view.state === State.Won);
}

function drawKeys(view) {
  const playing = view.state === State.Playing;
  for (const button of $('keys').children) {
    const k = button.dataset.key;
    const miss = view.strikes.includes(k);
    const hit = !miss && view.board.split('').some((c, i) => view.hidden[i] === 0 && fold(c) === k);
    button.classList.toggle('miss', miss);
    button.classList.toggle('hit', hit);
    button.disabled = !playing || miss || hit;
  }
  $('answer').disabled = $('answerButton').disabled = !playing;
}

function show(view, phrase) {
  drawBoard(view, phrase);
  drawFigure(view);
  drawKeys(view);
}

function sayChange(before, after, key) {
  if (!before || !key) return;
  if (after.mistakes > before.mistakes) announce(say('miss', key, after.mistakes));
  else if (after.hidden.join() !== before.hidden.join()) announce(say('hit', key));
  else if (after.state === State.Playing) announce(say('repeat', key));
}

function endText(view, phrase) {
  const result = view.state === State.Won ? T.won : view.state === State.Lost ? T.lost : T.over;
  return result + ' ' + say('phrase', phrase.trim().replace(/ {2,}/g, ' '));
}

function showEnd(view) {
  const result = $('result');
  result.className = view.state === State.Won ? 'won' : view.state === State.Lost ? 'lost' : '';
  result.textContent = view.state === State.Won ? T.won : view.state === State.Lost ? T.lost : '';
}

function drawClock() {
  const left = game.deadline ? Math.max(0, Math.ceil((game.deadline - Date.now()) / 1000)) : -1;
  $('clock').textContent = left >= 0 ? say('clock', left) : '';
}

let lastKey = '';

function onMessage(m) {
  switch (m[Key.type]) {
  case Type.Welcome:
    announce(game.retries ? T.back : T.joined);
    game.token = m[Key.token];
    sessionStorage.setItem('token', JSON.stringify(game.token));
    game.joined = true;
    game.retries = 0;
    $('join').hidden = true;
    $('game').hidden = false;
    break;
  case Type.Refused:
    if (m[Key.reason] === SEAT_GONE && game.token) {
      // The host no longer keeps the seat: join afresh under the name, at once.
      forgetSeat();
      game.retries = 0;
      break;
    }
    game.stop = true;
    $('join').hidden = false;
    announce(T[{ 1: 'version', 2: 'full', 3: 'badName', 5: 'nameTaken' }[m[Key.reason]] || 'protocol']);
    break;
  case Type.Round:
    game.round = m[Key.number];  // keys and answers name their round
    game.view = viewOf(m);
    $('topic').textContent = m[Key.text] ? say('topic', m[Key.text]) : '';
    game.deadline = m[Key.seconds] > 0 ? Date.now() + m[Key.seconds] * 1000 : 0;
    drawClock();
    $('result').textContent = '';
    $('result').className = '';
    show(game.view);
    showEnd(game.view);
    announce(say('round', m[Key.text] || '—'));
    break;
  case Type.Board: {
    const view = viewOf(m);
    // The board names the key it judged (a key pressed twice quickly is told right).
    sayChange(game.view, view, m[Key.text] || lastKey);
    game.view = view;
    show(view);
    showEnd(view);
    if (view.state !== State.Playing) announce(view.state === State.Won ? T.won : T.lost);
    break;
  }
  case Type.RoundEnd:
    game.view = viewOf(m);
    game.deadline = 0;
    drawClock();
    show(game.view, m[Key.text]);
    $('result').className = game.view.state === State.Won ? 'won' : game.view.state === State.Lost ? 'lost' : '';
    $('result').textContent = endText(game.view, m[Key.text]);
    announce($('result').textContent);
    break;
  case Type.Ping:
    send({ [Key.type]: Type.Pong, [Key.number]: m[Key.number] });
    break;
  }
}

function forgetSeat() {
  game.token = null;
  sessionStorage.removeItem('token');
}

function send(message) {
  if (game.socket && game.socket.readyState === WebSocket.OPEN) game.socket.send(encode(message));
}

function guess(key) {
  if (!game.view || game.view.state !== State.Playing || !GUESSABLE.includes(key)) return;
  lastKey = key;
  send({ [Key.type]: Type.Guess, [Key.number]: game.round, [Key.text]: key });
}

function connect() {
  announce(game.retries && game.joined ? T.lostLink : T.connecting);
  const socket = new WebSocket(`ws://${location.host}/ws?room=${encodeURIComponent(game.room)}`);
  socket.binaryType = 'arraybuffer';
  game.socket = socket;
  socket.onopen = () => {
    const hello = { [Key.type]: Type.Hello, [Key.version]: Number(root.dataset.version), [Key.text]: game.name };
    if (game.token) hello[Key.token] = game.token;
    send(hello);
  };
  socket.onmessage = (event) => {
    if (typeof event.data === 'string') return;
    try { onMessage(decode(event.data)); } catch (e) { socket.close(); }
  };
  socket.onclose = () => {
    if (game.socket !== socket) return;
    game.socket = null;
    // A dropped link comes back to the same seat: the host gives a returning name its row.
    // Before the first welcome a few quick tries only (a full waiting room, a passing fault):
    // a wrong room code should say so soon.
    const tries = game.joined ? RETRIES : FIRST_TRIES;
    if (game.stop || game.retries >= tries) {
      if (!game.stop) announce(game.joined ? T.gone : T.cannotJoin);
      $('join').hidden = false;
      return;
    }
    setTimeout(connect, Math.min(8000, 500 * 2 ** game.retries++));
  };
}

// ---- the page's controls ----

function buildKeys() {
  const keys = $('keys');
  keys.setAttribute('aria-label', T.keys);
  for (const k of GUESSABLE) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = k;
    button.dataset.key = k;
    button.setAttribute('aria-label', say(k >= '0' && k <= '9' ? 'digit' : 'key', k));
    button.addEventListener('click', () => guess(k));
    keys.append(button);
  }
}

function start() {
  root.lang = lang;
  for (const element of document.querySelectorAll('[data-t]')) element.textContent = T[element.dataset.t];
  buildKeys();
  $('room').value = (location.hash.slice(1) || sessionStorage.getItem('room') || '').toUpperCase();
  $('name').value = sessionStorage.getItem('name') || '';
  $('join').addEventListener('submit', (event) => {
    event.preventDefault();
    const room = $('room').value.trim().toUpperCase();
    if (!/^[A-Z]{4}$/.test(room)) return announce(T.badRoom);
    game.room = room;
    game.name = $('name').value.trim().replace(/\s+/g, ' ');
    // Another room or another name is another seat.
    if (room !== sessionStorage.getItem('room') || game.name !== sessionStorage.getItem('name')) forgetSeat();
    game.stop = false;
    game.joined = false;
    game.retries = 0;
    sessionStorage.setItem('room', room);
    sessionStorage.setItem('name', game.name);
    if (game.socket) game.socket.close();
    connect();
  });
  $('answerForm').addEventListener('submit', (event) => {
    event.preventDefault();
    const typed = $('answer').value.trim();
    if (!typed || !game.view || game.view.state !== State.Playing) return;
    lastKey = '';
    send({ [Key.type]: Type.Answer, [Key.number]: game.round, [Key.text]: typed });
    $('answer').value = '';
  });
  document.addEventListener('keydown', (event) => {
    if (event.target instanceof HTMLInputElement || event.ctrlKey || event.altKey || event.metaKey) return;
    if (event.key.length !== 1) return;
    const key = fold(event.key);
    if (GUESSABLE.includes(key)) {
      event.preventDefault();
      guess(key);
    }
  });
  setInterval(() => send({ [Key.type]: Type.Ping, [Key.number]: ++game.pings }), PING_MS);
  setInterval(drawClock, 250);
}

start();
