// The page's side of the game's screen (platform/web/web_backend.cpp calls it through
// Module.alignixScreen): the canvas and its scale, the mouse, touch, the keys, the
// frames and the waits for the player; and around them the game's download (and what a
// failed one says), full screen and the offline worker.
"use strict";

var Module = (function () {
  const WIDTH = 640;
  const HEIGHT = 480;
  // Records of four ints, as the backend reads them:
  //   POINTER   x, y (screen pixels, clamped to the screen), the buttons after the event
  //             (1 left, 2 right, 4 middle). A record that changes the buttons is a press
  //             or a release at its own position: moves are merged, those never.
  //   KEY_BYTES up to three console bytes, -1 for none
  //   TEXT      a typed character's code point, then 0, 0
  //   KEY       a key that may drive the pointer (0 left, 1 right, 2 up, 3 down, 4 Space,
  //             5 Enter, 6 Menu), its state (0 up, 1 down, 2 repeated), the modifiers
  //             (1 Shift, 2 Ctrl): the program tells whether it is its own or the pointer's
  //   PAD       the gamepad's buttons (1 A, 2 B, 4 X, 8 up, 16 down, 32 left, 64 right),
  //             its left stick's x and y in thousandths; sent when they change
  //   LET_GO    the screen lost the keys: everything held is let go, then 0, 0, 0
  const POINTER = 1, KEY_BYTES = 2, TEXT = 3, KEY = 4, PAD = 5, LET_GO = 6;
  const MAX_RECORDS = 4096; // a program that stops reading must not fill the memory
  // Without a button, the pointer is followed over the screen's area and this far around
  // the screen (CSS pixels), so that a quick move out leaves the arrow at the edge, as the
  // driver clamps it.
  const NEAR = 48;
  // A finger held this long without moving more than SLOP (CSS pixels) is a right click.
  const LONG_PRESS_MS = 500;
  const SLOP = 8;
  // Round the picture, in CSS pixels: the window's frame and the focus ring.
  const RING = 3;
  // A whole scale is taken while it shows at least this share of the largest picture
  // that fits; below it the picture is larger and "sharp" instead.
  const WHOLE_SCALE_SHARE = 0.9;
  // A touch screen and no mouse: the arrow waits for the first touch, which puts it under
  // the finger; until then it would sit in the middle of the screen for nothing.
  const TOUCH_ONLY = window.matchMedia("(any-hover: none) and (any-pointer: coarse)").matches;

  const stage = document.getElementById("stage");
  const canvas = document.getElementById("screen");
  const status = document.getElementById("status");
  const fullscreenButton = document.getElementById("fullscreen");
  // The screen as presented, 640 x 480; the canvas shows it enlarged by `enlarge`.
  const picture = document.createElement("canvas");
  picture.width = WIDTH;
  picture.height = HEIGHT;
  let pictureContext = null;
  let context = null;
  let enlarge = 1;
  let open = false;
  let events = [];
  let lastX = 0, lastY = 0, lastButtons = 0;
  let lastIsMove = false; // the last record queued is a move, which the next may replace
  let touch = null; // the finger on the screen, until it is lifted

  // The page's words in French and in English. The player's language is kept in the
  // browser's storage, where the game reads it too (alignix.lang): French by default.
  // Those of the static page are there in both (index.html's data-in).
  const WORDS = {
    loading: { fr: "Chargement...", en: "Loading..." },
    ended: { fr: "Alignix est termin\u00e9.", en: "Alignix has ended." },
    replay: { fr: "Rejouer", en: "Play again" },
    failed: {
      fr: "Le jeu n'a pas pu \u00eatre t\u00e9l\u00e9charg\u00e9. " +
          "V\u00e9rifiez la connexion \u00e0 Internet, puis r\u00e9essayez.",
      en: "The game could not be downloaded. Check the connection to the Internet, then try again.",
    },
    retry: { fr: "R\u00e9essayer", en: "Try again" },
    progress: { fr: "T\u00e9l\u00e9chargement du jeu : %s ko sur %s ko", en: "Downloading the game: %s kB of %s kB" },
    stalled: {
      fr: "Le t\u00e9l\u00e9chargement du jeu s'est arr\u00eat\u00e9 : plus rien n'arrive. " +
          "V\u00e9rifiez la connexion \u00e0 Internet, puis r\u00e9essayez.",
      en: "The game's download has stopped: nothing more arrives. " +
          "Check the connection to the Internet, then try again.",
    },
    otherBuild: {
      fr: "Les fichiers du jeu sur le serveur ne sont pas de la m\u00eame version que cette page " +
          "(le site vient peut-\u00eatre d'\u00eatre mis \u00e0 jour). R\u00e9essayez dans un instant.",
      en: "The game's files on the server are not of the same version as this page " +
          "(the site may have just been updated). Try again in a moment.",
    },
    // Said to screen readers (say).
    won: { fr: "Vous avez gagn\u00e9 !", en: "You won!" },
    drawn: { fr: "Partie nulle.", en: "A draw." },
    lost: { fr: "Perdu : l'ordinateur a align\u00e9 ses ronds.", en: "You lost: the computer lined up its rings." },
    crossesWon: { fr: "Les croix ont gagn\u00e9 !", en: "The crosses won!" },
    ringsWon: { fr: "Les ronds ont gagn\u00e9 !", en: "The rings won!" },
    takenBack: { fr: "Coup repris.", en: "Move taken back." },
    hint: { fr: "Conseil : ligne %s, colonne %s.", en: "Hint: row %s, column %s." },
    stopped: { fr: "Alignix s'est arr\u00eat\u00e9 (code %s).", en: "Alignix stopped (code %s)." },
    crashed: { fr: "Alignix s'est arr\u00eat\u00e9 sur une erreur.", en: "Alignix stopped on an error." },
    screen: { fr: "\u00c9cran du jeu Alignix", en: "The Alignix game's screen" },
    leaveFullscreen: { fr: "\u00c9chap pour en sortir", en: "Escape to leave it" },
    description: {
      fr: "Alignix : alignez vos croix avant que l'ordinateur n'aligne ses ronds.",
      en: "Alignix: line up your crosses before the computer lines up its rings.",
    },
  };
  const LANG_KEY = "alignix.lang";
  let lang = "fr";
  try {
    if (localStorage.getItem(LANG_KEY) === "en") lang = "en";
  } catch (e) {
  }
  // `value`, or each of a list of values, in the places of the word's "%s".
  const word = (key, value = "") => [].concat(value).reduce((t, v) => t.replace("%s", v), WORDS[key][lang]);

  // The page's state (loading, failed, running, ended, error) and what it says of it (a
  // word's key, after `lead` as it is), with a button that `act`s when there is one.
  let shown = null;
  function setState(state, text, button, act, lead = "", value = "") {
    shown = { text, button, act, lead, value };
    document.body.dataset.state = state;
    status.textContent = text ? lead + word(text, value) : "";
    if (button) {
      const b = document.createElement("button");
      b.type = "button";
      b.textContent = word(button);
      b.addEventListener("click", act);
      status.appendChild(document.createElement("br"));
      status.appendChild(b);
      b.focus({ preventScroll: true });
    }
  }

  // The page in `chosen` (fr or en): its words at once, the game's from its next screen.
  function setLanguage(chosen) {
    lang = chosen;
    document.documentElement.lang = chosen;
    canvas.setAttribute("aria-label", word("screen"));
    fullscreenButton.title = word("leaveFullscreen");
    document.querySelector("meta[name=description]")?.setAttribute("content", word("description"));
    for (const b of document.querySelectorAll("#language button"))
      b.setAttribute("aria-pressed", String(b.dataset.lang === chosen));
    if (shown && shown.text) {
      const { text, button, act, lead, value } = shown;
      setState(document.body.dataset.state, text, button, act, lead, value);
    }
  }
  setLanguage(lang);
  for (const b of document.querySelectorAll("#language button")) {
    b.addEventListener("click", () => {
      try {
        localStorage.setItem(LANG_KEY, b.dataset.lang);
      } catch (e) {
      }
      setLanguage(b.dataset.lang);
      settingsChanged();
    });
  }
  const replay = () => location.reload();

  // What the game and the page's controls say to screen readers, in the page's language:
  // a word's key (won, drawn, lost, or any of WORDS) and the values for its places, after
  // it, separated by spaces ("hint 2 3"), or a text as it is. Each is a new node of the
  // live region, so that the same words twice are said twice.
  const said = document.getElementById("said");
  function say(what) {
    const [key, ...values] = what.split(" ");
    const span = document.createElement("span");
    span.textContent = WORDS[key] ? word(key, values) : what;
    said.replaceChildren(span);
  }

  function show() {
    if (context) context.drawImage(picture, 0, 0, canvas.width, canvas.height);
  }

  // In device pixels, within the stage less the ring: the largest whole scale when it
  // fills nearly all of the largest 4:3 picture that fits (the canvas holds the screen as
  // it is and the browser enlarges it without smoothing); otherwise that picture, "sharp":
  // the canvas holds the screen enlarged by the smallest whole number that covers it, and
  // the browser only shrinks it smoothly, which keeps the pixels' edges within one device
  // pixel.
  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.floor((stage.clientWidth - 2 * RING) * ratio));
    const height = Math.max(1, Math.floor((stage.clientHeight - 2 * RING) * ratio));
    let w, h, k = 1;
    if (width * HEIGHT >= height * WIDTH) {
      h = height;
      w = Math.round(height * WIDTH / HEIGHT);
    } else {
      w = width;
      h = Math.round(width * HEIGHT / WIDTH);
    }
    const whole = Math.floor(Math.min(width / WIDTH, height / HEIGHT));
    const wholeFits = whole >= 1 && whole * whole * WIDTH * HEIGHT >= WHOLE_SCALE_SHARE * w * h;
    if (wholeFits) {
      w = WIDTH * whole;
      h = HEIGHT * whole;
    } else {
      k = Math.max(1, Math.ceil(w / WIDTH));
    }
    canvas.dataset.scaling = wholeFits ? "integer" : "sharp";
    canvas.style.width = w / ratio + "px";
    canvas.style.height = h / ratio + "px";
    if (k !== enlarge) {
      enlarge = k;
      canvas.width = WIDTH * k; // which clears it and its settings
      canvas.height = HEIGHT * k;
      if (context) context.imageSmoothingEnabled = false;
      show();
    }
  }

  function push(kind, a, b, c) {
    if (!open || events.length >= MAX_RECORDS * 4) return false;
    events.push(kind, a, b, c);
    inputCame();
    return true;
  }

  function clamp(v, lo, hi) {
    return v < lo ? lo : v > hi ? hi : v;
  }

  function pointerAt(x, y, buttons) {
    const move = buttons === lastButtons;
    const n = events.length;
    // The backend keeps only the last position of a run of moves, so they are one record.
    if (move && lastIsMove && n >= 4 && events[n - 4] === POINTER) {
      events[n - 3] = x;
      events[n - 2] = y;
    } else if (!push(POINTER, x, y, buttons)) {
      return;
    }
    lastIsMove = move;
    lastX = x;
    lastY = y;
    lastButtons = buttons;
  }

  // The screen pixel under a point of the page; outside, the nearest edge pixel.
  function screenPoint(clientX, clientY) {
    const r = canvas.getBoundingClientRect();
    if (r.width <= 0 || r.height <= 0) return null;
    return [clamp(Math.floor((clientX - r.left) * WIDTH / r.width), 0, WIDTH - 1),
            clamp(Math.floor((clientY - r.top) * HEIGHT / r.height), 0, HEIGHT - 1)];
  }

  function nearScreen(e) {
    if (stage.contains(e.target)) return true;
    const r = canvas.getBoundingClientRect();
    return e.clientX >= r.left - NEAR && e.clientX < r.right + NEAR &&
           e.clientY >= r.top - NEAR && e.clientY < r.bottom + NEAR;
  }

  // Mouse and pen, listened to on the whole page. A button counts only when pressed on the
  // screen (captured, the rest of its drag is the screen's too); its release counts anywhere.
  function onPointer(e) {
    if (!e.isPrimary || e.pointerType === "touch") return;
    const onScreen = e.target === canvas;
    const buttons = onScreen ? e.buttons & 7 : lastButtons & e.buttons;
    if (!onScreen && buttons === 0 && lastButtons === 0 && !nearScreen(e)) return;
    const p = screenPoint(e.clientX, e.clientY);
    if (!p) return;
    pointerAt(p[0], p[1], buttons);
    if (!onScreen) return;
    if (e.type === "pointerdown") {
      canvas.setPointerCapture(e.pointerId);
      canvas.focus({ preventScroll: true });
    }
    e.preventDefault();
  }

  // Touch: the arrow goes to the finger at once; a tap is a left click there, a long
  // press a right click, and a finger that moves first drags with the left button.
  function onTouch(e) {
    if (!e.isPrimary || e.pointerType !== "touch") return;
    e.preventDefault();
    const p = screenPoint(e.clientX, e.clientY);
    if (!p) return;
    if (e.type === "pointerdown") {
      endTouch();
      canvas.focus({ preventScroll: true });
      pointerAt(p[0], p[1], lastButtons);
      touch = { id: e.pointerId, clientX: e.clientX, clientY: e.clientY, at: p, gesture: "pending",
                timer: setTimeout(longPress, LONG_PRESS_MS) };
      return;
    }
    if (!touch || touch.id !== e.pointerId) return;
    if (e.type === "pointermove") {
      if (touch.gesture === "pending" &&
          Math.hypot(e.clientX - touch.clientX, e.clientY - touch.clientY) > SLOP) {
        clearTimeout(touch.timer);
        touch.gesture = "drag";
        pointerAt(touch.at[0], touch.at[1], 1);
      }
      if (touch.gesture === "drag") pointerAt(p[0], p[1], 1);
    } else if (e.type === "pointerup") {
      if (touch.gesture === "pending") click(1);
      else if (touch.gesture === "drag") pointerAt(p[0], p[1], 0);
      endTouch();
    }
  }

  function click(button) {
    pointerAt(touch.at[0], touch.at[1], button);
    pointerAt(touch.at[0], touch.at[1], 0);
  }

  function longPress() {
    if (!touch || touch.gesture !== "pending") return;
    touch.gesture = "done";
    click(2);
  }

  function endTouch() {
    if (touch) clearTimeout(touch.timer);
    touch = null;
  }

  // Releases that will never be seen: the focus left the screen (for the page's button,
  // its text, another window) or the capture was taken. The keys and buttons held then
  // are let go at once, the program's own (the d-pad's, the pointer keys') with them.
  function letGo() {
    endTouch();
    keysDown.clear();
    lastButtons = 0;
    lastIsMove = false;
    const n = events.length;
    if (n < 4 || events[n - 4] !== LET_GO) push(LET_GO, 0, 0, 0);
  }

  // The game's own keys during play (keyboard.h): Ctrl+Z or Backspace takes back a move,
  // H gives a hint.
  const TAKE_BACK = 26, HINT = "h".charCodeAt(0);
  // Tab is left to the page, so that the keyboard can leave the screen; no text field
  // takes it anyway.
  const SPECIAL_KEYS = {
    Backspace: [8], Escape: [27], Delete: [0, 83], // KEY_EXTENDED, SCAN_DELETE (keyboard.h)
  };
  const POINTER_KEYS = {
    ArrowLeft: 0, ArrowRight: 1, ArrowUp: 2, ArrowDown: 3, " ": 4, Enter: 5, ContextMenu: 6,
  };
  const keysDown = new Set(); // pointer keys sent down and not yet up

  function pointerKey(e) {
    const which = POINTER_KEYS[e.key];
    if (which === undefined || e.altKey || e.metaKey) return false;
    const up = e.type === "keyup";
    if (up && !keysDown.has(which)) return false;
    const mods = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0);
    if (up) keysDown.delete(which);
    else keysDown.add(which);
    push(KEY, which, up ? 0 : e.repeat ? 2 : 1, mods);
    e.preventDefault();
    return true;
  }

  function onKey(e) {
    if (pointerKey(e) || e.type === "keyup") return;
    // Ctrl+Z takes back a move, as in the window: the console's 26 (KEY_CTRL_Z).
    if ((e.ctrlKey || e.metaKey) && !e.altKey && e.key.toLowerCase() === "z") {
      push(KEY_BYTES, TAKE_BACK, -1, -1);
      e.preventDefault();
      return;
    }
    if ((e.ctrlKey || e.metaKey) && !e.getModifierState("AltGraph")) return;
    const bytes = SPECIAL_KEYS[e.key];
    if (bytes) push(KEY_BYTES, bytes[0], bytes.length > 1 ? bytes[1] : -1, -1);
    else if ([...e.key].length === 1) push(TEXT, e.key.codePointAt(0), 0, 0);
    else return;
    e.preventDefault();
  }

  for (const type of ["pointerdown", "pointermove", "pointerup"]) {
    document.addEventListener(type, onPointer);
    canvas.addEventListener(type, onTouch);
  }
  canvas.addEventListener("pointercancel", letGo);
  canvas.addEventListener("lostpointercapture", (e) => {
    if (e.pointerType !== "touch" && lastButtons !== 0) letGo();
  });
  canvas.addEventListener("blur", letGo);
  window.addEventListener("blur", letGo);
  // The margins round the picture are the game's too: no context menu there (the words
  // beside or below keep theirs), and a click there gives the screen the keys.
  document.addEventListener("contextmenu", (e) => {
    if (!(e.target instanceof Element) || !e.target.closest("#about")) e.preventDefault();
  });
  stage.addEventListener("pointerdown", (e) => {
    if (e.target === stage) canvas.focus({ preventScroll: true });
  });
  canvas.addEventListener("keydown", onKey);
  canvas.addEventListener("keyup", onKey);
  window.addEventListener("resize", layout); // also when the zoom changes the pixel ratio
  new ResizeObserver(layout).observe(stage);
  layout();
  setState("loading", "loading");

  // Full screen is the screen's area alone; Escape leaves it, as always.
  if (document.fullscreenEnabled && stage.requestFullscreen) {
    fullscreenButton.hidden = false;
    fullscreenButton.addEventListener("click", () => {
      stage.requestFullscreen().then(() => canvas.focus({ preventScroll: true }),
                                     (e) => console.warn("no full screen: " + e.message));
    });
  }

  // The page's buttons for the game's own keys, typed as on its screen, which then has
  // the keys again.
  for (const [id, key] of [["take-back", TAKE_BACK], ["hint", HINT]]) {
    document.getElementById(id).addEventListener("click", () => {
      push(KEY_BYTES, key, -1, -1);
      canvas.focus({ preventScroll: true });
    });
  }


  // Offline: the worker keeps the site's files. A new build's worker takes over at once:
  // if this page was still fetching the old build's files, or failed on a mixture of both,
  // it starts again on the new one's alone; a game in progress plays on.
  if ("serviceWorker" in navigator && window.isSecureContext) {
    const updating = navigator.serviceWorker.controller !== null;
    navigator.serviceWorker.addEventListener("controllerchange", () => {
      const state = document.body.dataset.state;
      if (updating && (state === "loading" || state === "failed" || state === "error")) location.reload();
    });
    navigator.serviceWorker.register("alignix-sw.js")
      .catch((e) => console.warn("no offline play: " + e.message));
  }

  // The first gamepad with a standard layout (A, B, X, the d-pad at 12 to 15), read once
  // a frame; a record whenever what it holds changes, and a last one when it is gone.
  const PAD_BUTTONS = [[0, 1], [1, 2], [2, 4], [12, 8], [13, 16], [14, 32], [15, 64]];
  let lastPad = [0, 0, 0];
  // Back (Select) and Y type the game's own keys as they go down: take back, a hint.
  const PAD_KEYS = [[8, TAKE_BACK], [3, HINT]];
  const padKeysHeld = new Set();

  function pollGamepad() {
    let pad = null;
    for (const p of navigator.getGamepads ? navigator.getGamepads() : [])
      if (p && p.connected && (p.mapping === "standard" || !pad)) pad = p;
    const now = [0, 0, 0];
    if (pad) {
      for (const [index, bit] of PAD_BUTTONS)
        if (pad.buttons[index] && pad.buttons[index].pressed) now[0] |= bit;
      now[1] = Math.round(clamp(pad.axes[0] || 0, -1, 1) * 1000);
      now[2] = Math.round(clamp(pad.axes[1] || 0, -1, 1) * 1000);
    }
    for (const [index, key] of PAD_KEYS) {
      const down = Boolean(pad && pad.buttons[index] && pad.buttons[index].pressed);
      if (down && !padKeysHeld.has(index)) push(KEY_BYTES, key, -1, -1);
      if (down) padKeysHeld.add(index);
      else padKeysHeld.delete(index);
    }
    if (!same(now, lastPad) && push(PAD, now[0], now[1], now[2])) lastPad = now;
  }
  const same = (a, b) => a[0] === b[0] && a[1] === b[1] && a[2] === b[2];

  // The program waits in one of three ways, woken by a message that names its wait (a
  // stale one wakes nothing). For a frame: the browser paints what was presented and
  // dispatches its input, and the message after the animation frame wakes the program
  // once that is done. For the player, when it has nothing to do: the next record wakes
  // it, or at the latest a timer, so that an idle game draws no frames at all. A gamepad
  // is only read, never heard: while one is there, that wait is a frame too. For the
  // browser's turn alone, while it may show nothing new: the message wakes it at once,
  // after what the browser had queued (input first), with no warm-up step in between.
  const channel = new MessageChannel();
  let wake = null;
  let waitId = 0;
  let forInput = false;
  let padThere = false;
  channel.port1.onmessage = (e) => {
    if (e.data !== waitId || !wake) return;
    const w = wake;
    wake = null;
    forInput = false;
    w();
  };
  const waitFor = (start, warm = true) => new Promise((resolve) => {
    wake = resolve;
    start(++waitId);
    if (warm) queueWarmUp();
  });

  // While the program waits, the search is played on a few positions, a step a task
  // (web/search_warm_up.cpp), so that the computer's first turn runs code the browser has
  // already optimised; then nothing more is queued.
  let warmStep = 0; // the next step, -1 once done
  let warmQueued = false;
  function queueWarmUp() {
    if (warmStep < 0 || warmQueued) return;
    warmQueued = true;
    setTimeout(warmUp, 0);
  }
  function warmUp() {
    warmQueued = false;
    if (warmStep < 0 || !wake || typeof page._alignix_warm_up !== "function") return;
    if (page._alignix_warm_up(warmStep++) === 0) warmStep = -1;
    else queueWarmUp();
  }
  function inputCame() {
    if (!forInput) return;
    forInput = false;
    channel.port2.postMessage(waitId);
  }
  window.addEventListener("gamepadconnected", () => {
    padThere = true;
    inputCame();
  });
  window.addEventListener("gamepaddisconnected", () => {
    padThere = [...(navigator.getGamepads ? navigator.getGamepads() : [])].some((p) => p && p.connected);
    pollGamepad();
  });

  const screen = {
    arrowWaits: TOUCH_ONLY,
    open() {
      if (!context) {
        context = canvas.getContext("2d", { alpha: false });
        pictureContext = picture.getContext("2d", { alpha: false });
      }
      if (!context || !pictureContext) return "the browser gave no 2D canvas";
      context.imageSmoothingEnabled = false;
      open = true;
      events = [];
      lastButtons = 0;
      lastIsMove = false;
      lastPad = [0, 0, 0];
      keysDown.clear();
      endTouch();
      setState("running", "");
      canvas.focus({ preventScroll: true });
      return "";
    },
    close() {
      open = false;
      events = [];
      endTouch();
      pictureContext.fillStyle = "#000";
      pictureContext.fillRect(0, 0, WIDTH, HEIGHT);
      show();
      if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
      setState("ended", "ended", "replay", replay);
    },
    present(rgba) { // 640 x 480 pixels, R G B A
      pictureContext.putImageData(new ImageData(rgba, WIDTH, HEIGHT), 0, 0);
      show();
    },
    takeEvents(max) {
      return events.splice(0, Math.min(max, events.length / 4) * 4);
    },
    nextFrame() {
      return waitFor((id) => requestAnimationFrame(() => {
        pollGamepad();
        channel.port2.postMessage(id);
      }));
    },
    yieldTurn() {
      return waitFor((id) => channel.port2.postMessage(id), false);
    },
    waitInput(ms) {
      if (padThere) return this.nextFrame();
      return waitFor((id) => {
        forInput = true;
        if (events.length > 0) inputCame();
        else setTimeout(() => channel.port2.postMessage(id), ms);
      });
    },
  };

  // The game's files: the script, then the WebAssembly it asks for (instantiateWasm), each
  // downloaded with its progress shown and checked against this build's copy (its size and
  // SHA-256, written here by the build: web/page_script.cmake). A copy that is not this
  // build's is downloaded once more past every cache; a download that fails (no network,
  // an error from the server, no byte for STALL_MS, a file cut short) or a server that
  // holds another build says so in words and offers to try again, past every cache too.
  const GAME_FILES = @ALIGNIX_GAME_FILES@; // name: [SHA-256 in hex, bytes]
  const STALL_MS = 15000; // well within the 20 s a player waits before giving up
  let scriptRan = false;
  let instantiate = null; // the script's imports and the callback for the WebAssembly
  const received = {}; // bytes of each game file so far, for the progress
  const totalBytes = Object.values(GAME_FILES).reduce((sum, [, bytes]) => sum + bytes, 0);

  function showProgress() {
    if (document.body.dataset.state !== "loading") return;
    const got = Object.values(received).reduce((sum, n) => sum + n, 0);
    const kb = (n) => Math.ceil(n / 1024);
    setState("loading", "progress", null, null, "", [kb(got), kb(totalBytes)]);
    const bar = document.createElement("progress");
    bar.max = totalBytes;
    bar.value = got;
    status.appendChild(document.createElement("br"));
    status.appendChild(bar);
  }

  class DownloadError extends Error {
    constructor(kind, what) {
      super(what);
      this.kind = kind; // failed, stalled or otherBuild: the words the player reads
    }
  }

  const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");

  // This build's copy of `name`, its bytes counted as they come. `cache` is the fetch's
  // cache mode: "reload" goes past the HTTP cache and the worker's to the server.
  async function download(name, cache) {
    const [hash, size] = GAME_FILES[name];
    const stop = new AbortController();
    let timer = setTimeout(() => stop.abort(), STALL_MS);
    const progressed = () => {
      clearTimeout(timer);
      timer = setTimeout(() => stop.abort(), STALL_MS);
    };
    const chunks = [];
    let got = 0;
    try {
      const response = await fetch(name, { cache, credentials: "same-origin", signal: stop.signal });
      if (!response.ok) throw new DownloadError("failed", `${name}: HTTP ${response.status}`);
      const reader = response.body.getReader();
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        chunks.push(value);
        got += value.length;
        received[name] = got;
        progressed();
        showProgress();
      }
    } catch (e) {
      if (e instanceof DownloadError) throw e;
      if (stop.signal.aborted) throw new DownloadError("stalled", `${name}: no byte for ${STALL_MS} ms`);
      throw new DownloadError("failed", `${name}: ${e}`);
    } finally {
      clearTimeout(timer);
    }
    const bytes = new Uint8Array(got);
    let at = 0;
    for (const c of chunks) {
      bytes.set(c, at);
      at += c.length;
    }
    // Without crypto.subtle (a page served over plain http from another host) the size
    // alone is checked, and the script's integrity attribute checks the script.
    const same = got === size && (!crypto.subtle || hex(await crypto.subtle.digest("SHA-256", bytes)) === hash);
    if (!same) {
      // Shorter than this build's copy: cut on the way; as long or longer: another build's.
      throw new DownloadError(got < size ? "failed" : "otherBuild",
                              `${name}: ${got} bytes, not this build's ${size}`);
    }
    return bytes;
  }

  // A copy that is not this build's may be a cache's: the second try goes past them all.
  async function downloadChecked(name, cache) {
    try {
      return await download(name, cache);
    } catch (e) {
      if (cache === "reload" || e.kind === "stalled") throw e;
      console.warn(`${e.message}: downloading it again past the caches`);
      return download(name, "reload");
    }
  }

  // Another build on the server: this page may be the old one, so the retry takes the
  // page's own files again past the HTTP cache and starts the page again on them.
  function failedDownload(e, retry) {
    console.error("download failed: " + e.message);
    setState("failed", e.kind || "failed", "retry", () => {
      setState("loading", "loading");
      if (e.kind !== "otherBuild") retry();
      else Promise.allSettled(["./", "alignix-page.js"].map((f) => fetch(f, { cache: "reload" })))
        .then(() => location.reload());
    });
  }

  // The script is downloaded and checked first, then run from the copy just taken (the
  // HTTP cache's or the worker's); its integrity attribute refuses any other.
  function loadScript(cache = "default") {
    downloadChecked("alignix.js", cache).then((bytes) => {
      const script = document.createElement("script");
      script.src = "alignix.js";
      script.async = true;
      const b64 = btoa(String.fromCharCode(...GAME_FILES["alignix.js"][0].match(/../g).map((h) => parseInt(h, 16))));
      script.integrity = "sha256-" + b64;
      const timer = setTimeout(() => failed(new DownloadError("stalled", "alignix.js did not load")), STALL_MS);
      const failed = (e) => {
        clearTimeout(timer);
        script.remove();
        failedDownload(e, () => loadScript("reload"));
      };
      script.onerror = () => failed(new DownloadError(bytes ? "otherBuild" : "failed", "alignix.js refused"));
      script.onload = () => {
        clearTimeout(timer);
        if (!scriptRan) failed(new DownloadError("failed", "alignix.js did not run"));
      };
      document.body.appendChild(script);
    }, (e) => failedDownload(e, () => loadScript("reload")));
  }

  function loadWasm(cache = "default") {
    downloadChecked("alignix.wasm", cache)
      .then((bytes) => WebAssembly.instantiate(bytes, instantiate.imports))
      .then((result) => instantiate.done(result.instance, result.module),
            (e) => failedDownload(e instanceof DownloadError ? e : new DownloadError("failed", String(e)),
                                  () => loadWasm("reload")));
  }

  let printed = ""; // the program's last line, the reason when it stops on a failure
  loadScript();
  // For the page's controls: console bytes to the game as if typed on its screen (an
  // extended key is 0 then its scan code); false while the game is not running.
  const sendKey = (first, second = -1) => push(KEY_BYTES, first, second, -1);

  // The page's switches for the marks and for two players, and the scores: kept in the
  // browser's storage under the game's own names (platform/web/web_backend.cpp), which the
  // game reads again when told. The game hands its title, which names the score of the
  // setting played once it has one; beside the game the score stands alone.
  const SETTINGS_PREFIX = "alignix.";
  const SCORES_PREFIX = SETTINGS_PREFIX + "score.";
  const scoreLine = document.getElementById("score");
  function stored(name) {
    try {
      return localStorage.getItem(SETTINGS_PREFIX + name);
    } catch (e) {
      return null;
    }
  }
  function settingsChanged() {
    if (typeof page._alignix_settings_changed === "function") page._alignix_settings_changed();
  }
  for (const [id, name] of [["show-marks", "marks"], ["two-players", "two_players"]]) {
    const box = document.getElementById(id);
    box.checked = stored(name) === "on";
    box.addEventListener("change", () => {
      try {
        localStorage.setItem(SETTINGS_PREFIX + name, box.checked ? "on" : "off");
      } catch (e) {
      }
      settingsChanged();
    });
  }
  document.getElementById("reset-scores").addEventListener("click", () => {
    try {
      for (let i = localStorage.length - 1; i >= 0; i--) {
        const key = localStorage.key(i);
        if (key && key.startsWith(SCORES_PREFIX)) localStorage.removeItem(key);
      }
    } catch (e) {
    }
    settingsChanged();
    screen.title("Alignix");
  });
  screen.title = (text) => {
    document.title = text;
    const cut = text.indexOf(" \u2014 ");
    scoreLine.textContent = cut < 0 ? "" : text.substring(cut + 3);
  };

  const page = {
    alignixScreen: screen,
    alignixSay: say,
    alignixSendKey: sendKey,
    instantiateWasm: (imports, done) => {
      scriptRan = true;
      instantiate = { imports, done };
      loadWasm();
      return {}; // the exports come later, through `done`
    },
    print: (text) => {
      console.log(text);
      printed = text;
    },
    printErr: (text) => console.error(text),
    onExit: (code) => {
      if (code !== 0)
        setState("error", "stopped", "replay", replay, printed ? printed + " \u2014 " : "", code);
    },
    // What went wrong is for the console; the page says it in words.
    onAbort: (what) => {
      console.error("aborted: " + what);
      setState("error", "crashed", "replay", replay);
    },
  };
  return page;
})();
