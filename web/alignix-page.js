// The page's side of the game's screen (platform/web/web_backend.cpp calls it through
// Module.alignixScreen): the canvas, the pointer, the keys and the frames.
"use strict";

var Module = (function () {
  const WIDTH = 640;
  const HEIGHT = 480;
  // Records of four ints, as the backend reads them.
  const POINTER = 1, KEY_BYTES = 2, TEXT = 3;
  const MAX_RECORDS = 4096; // a program that stops reading must not fill the memory

  const canvas = document.getElementById("screen");
  const status = document.getElementById("status");
  let context = null;
  let open = false;
  let events = [];
  let lastX = 0, lastY = 0, lastButtons = 0;

  function setState(state, text, offerReplay) {
    document.body.dataset.state = state;
    status.textContent = text;
    if (offerReplay) {
      const again = document.createElement("button");
      again.textContent = "Rejouer";
      again.addEventListener("click", () => location.reload());
      status.appendChild(again);
    }
  }

  // The largest whole scale, in device pixels, at which the screen fits the window.
  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const scale = Math.max(1, Math.floor(Math.min(window.innerWidth * ratio / WIDTH,
                                                  window.innerHeight * ratio / HEIGHT)));
    canvas.style.width = WIDTH * scale / ratio + "px";
    canvas.style.height = HEIGHT * scale / ratio + "px";
  }

  function push(kind, a, b, c) {
    if (!open || events.length >= MAX_RECORDS * 4) return;
    events.push(kind, a, b, c);
  }

  function clamp(v, lo, hi) {
    return v < lo ? lo : v > hi ? hi : v;
  }

  function pointerAt(x, y, buttons) {
    lastX = x;
    lastY = y;
    lastButtons = buttons;
    // The backend keeps only the last position, so moves between two reads are one.
    const n = events.length;
    if (n >= 4 && events[n - 4] === POINTER && events[n - 1] === buttons) {
      events[n - 3] = x;
      events[n - 2] = y;
    } else {
      push(POINTER, x, y, buttons);
    }
  }

  function onPointer(e) {
    if (!e.isPrimary) return;
    const r = canvas.getBoundingClientRect();
    if (r.width <= 0 || r.height <= 0) return;
    const x = clamp(Math.floor((e.clientX - r.left) * WIDTH / r.width), 0, WIDTH - 1);
    const y = clamp(Math.floor((e.clientY - r.top) * HEIGHT / r.height), 0, HEIGHT - 1);
    // The driver's bits: left 1, right 2, middle 4, as pointer events have them.
    pointerAt(x, y, e.buttons & 7);
    if (e.type === "pointerdown") {
      // Captured, the release is seen even outside the canvas.
      canvas.setPointerCapture(e.pointerId);
      canvas.focus({ preventScroll: true });
    }
    e.preventDefault();
  }

  // A release that will never be seen (the window lost the focus, the capture was taken).
  function releaseAll() {
    if (lastButtons !== 0) pointerAt(lastX, lastY, 0);
  }

  const SPECIAL_KEYS = {
    Enter: [13], Backspace: [8], Escape: [27], Tab: [9],
    ArrowLeft: [0, 75], ArrowRight: [0, 77], Delete: [0, 83],
  };

  function onKey(e) {
    if ((e.ctrlKey || e.metaKey) && !e.getModifierState("AltGraph")) return;
    const bytes = SPECIAL_KEYS[e.key];
    if (bytes) push(KEY_BYTES, bytes[0], bytes.length > 1 ? bytes[1] : -1, -1);
    else if ([...e.key].length === 1) push(TEXT, e.key.codePointAt(0), 0, 0);
    else return;
    e.preventDefault();
  }

  for (const type of ["pointerdown", "pointermove", "pointerup"])
    canvas.addEventListener(type, onPointer);
  canvas.addEventListener("pointercancel", releaseAll);
  canvas.addEventListener("lostpointercapture", releaseAll);
  window.addEventListener("blur", releaseAll);
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  canvas.addEventListener("keydown", onKey);
  window.addEventListener("resize", layout);
  layout();

  // A frame: the browser paints what was presented and dispatches its input; the
  // message after the animation frame wakes the program once that is done.
  const channel = new MessageChannel();
  let wake = null;
  channel.port1.onmessage = () => {
    const w = wake;
    wake = null;
    if (w) w();
  };

  const screen = {
    open() {
      if (!context) context = canvas.getContext("2d", { alpha: false });
      if (!context) return "the browser gave no 2D canvas";
      open = true;
      events = [];
      lastButtons = 0;
      setState("running", "");
      canvas.focus({ preventScroll: true });
      return "";
    },
    close() {
      open = false;
      events = [];
      context.fillStyle = "#000";
      context.fillRect(0, 0, WIDTH, HEIGHT);
      setState("ended", "Alignix est termin\u00e9.", true);
    },
    present(rgba) { // 640 x 480 pixels, R G B A
      context.putImageData(new ImageData(rgba, WIDTH, HEIGHT), 0, 0);
    },
    takeEvents(max) {
      return events.splice(0, Math.min(max, events.length / 4) * 4);
    },
    nextFrame() {
      return new Promise((resolve) => {
        wake = resolve;
        requestAnimationFrame(() => channel.port2.postMessage(0));
      });
    },
  };

  let printed = ""; // the program's last line, the reason when it stops on a failure
  return {
    alignixScreen: screen,
    print: (text) => {
      console.log(text);
      printed = text;
    },
    printErr: (text) => console.error(text),
    onExit: (code) => {
      if (code !== 0)
        setState("error", (printed ? printed + " \u2014 " : "") +
                 "Alignix s'est arr\u00eat\u00e9 (code " + code + ").", true);
    },
    onAbort: (what) => setState("error", "Erreur : " + what, true),
  };
})();
