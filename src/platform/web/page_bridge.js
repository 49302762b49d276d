// SPDX-License-Identifier: GPL-2.0-or-later
// The page side of the browser backend (browser_backend.cpp): DOM events
// queued for the game's next poll, the canvas, the audio worklet, downloads
// and the page's storage (IndexedDB under the player's folder).
//
// The page (index.html) provides the canvas #screen, the button #full and
// Module.vantorixSaveDir, and mounts the storage before the game starts.

mergeInto(LibraryManager.library, {
  $VX: {
    events: [],
    canvas: null,
    context: null,
    image: null,
    frame: null,      // {pointer, width, height, first, end} waiting for the animation frame
    frameAsked: false,
    audio: null,      // the AudioContext
    node: null,       // the worklet node, once its module loaded
    posted: 0,        // frames handed to the worklet, on the context's time line
    hidden: false,
    capture: false,
    persisting: false,
    persistAgain: false,
    leaving: false,

    push: function(type, a, b, text) {
      VX.events.push({type: type, a: a | 0, b: b | 0, text: text || ''});
    },

    // The canvas at 4:3, as large as the page (or the fullscreen) allows,
    // backed by device pixels.
    fit: function() {
      var box = document.fullscreenElement || document.documentElement;
      var width = box.clientWidth || window.innerWidth, height = box.clientHeight || window.innerHeight;
      var cssWidth = Math.min(width, Math.floor(height * 4 / 3));
      var cssHeight = Math.floor(cssWidth * 3 / 4);
      var ratio = window.devicePixelRatio || 1;
      VX.canvas.style.width = cssWidth + 'px';
      VX.canvas.style.height = cssHeight + 'px';
      var pixelWidth = Math.max(1, Math.round(cssWidth * ratio)), pixelHeight = Math.max(1, Math.round(cssHeight * ratio));
      if (VX.canvas.width !== pixelWidth || VX.canvas.height !== pixelHeight) {
        VX.canvas.width = pixelWidth;
        VX.canvas.height = pixelHeight;
        VX.image = null;
        VX.push(8);
      }
    },

    toDevice: function(event) {
      var rect = VX.canvas.getBoundingClientRect();
      var x = (event.clientX - rect.left) * VX.canvas.width / Math.max(1, rect.width);
      var y = (event.clientY - rect.top) * VX.canvas.height / Math.max(1, rect.height);
      return [Math.floor(x), Math.floor(y)];
    },

    enterFullscreen: function() {
      if (!document.fullscreenElement && document.documentElement.requestFullscreen) {
        document.documentElement.requestFullscreen().catch(function() {});
      }
    },

    toggleFullscreen: function() {
      if (document.fullscreenElement) document.exitFullscreen();
      else VX.enterFullscreen();
    },

    // Browsers let sound start only after a gesture: the first one starts it.
    startAudio: function() {
      var audio = VX.audio;
      if (!audio || VX.audioAsked) return;
      VX.audioAsked = true;
      audio.resume();
      audio.audioWorklet.addModule('vantorix-audio.js').then(function() {
        VX.node = new AudioWorkletNode(audio, 'vantorix-sound', {numberOfInputs: 0, outputChannelCount: [2]});
        VX.node.connect(audio.destination);
        VX.posted = Math.floor(audio.currentTime * audio.sampleRate);
        Module.vantorixAudio = {context: audio, node: VX.node};
      }).catch(function(error) { console.error('vantorix: no sound: ' + error); });
    },

    keyName: {
      Escape: 'Esc', Enter: 'Enter', Backspace: 'Backspace', Tab: 'Tab', ArrowUp: 'Up', ArrowDown: 'Down',
      ArrowLeft: 'Left', ArrowRight: 'Right', Home: 'Home', End: 'End', PageUp: 'PageUp',
      PageDown: 'PageDown', Insert: 'Insert', Delete: 'Delete'
    },

    onKey: function(event) {
      VX.startAudio();
      var key = event.key;
      if (event.altKey && key === 'Enter') {
        VX.toggleFullscreen();
        event.preventDefault();
        return;
      }
      if (event.ctrlKey && key === 'F5') {
        VX.push(7);
        event.preventDefault();
        return;
      }
      var name = VX.keyName[key];
      // AltGr arrives as Ctrl and Alt on some systems: what it types is a character.
      var altGraph = event.getModifierState && event.getModifierState('AltGraph');
      if (/^F([1-9]|10)$/.test(key)) {
        name = (event.altKey ? 'Alt-' : event.ctrlKey ? 'Ctrl-' : event.shiftKey ? 'Shift-' : '') + key;
      } else if (name === 'Tab' && event.shiftKey) {
        name = 'Shift-Tab';
      } else if (!name && !altGraph && (event.altKey || event.ctrlKey) && /^(Key[A-Z]|Digit[0-9])$/.test(event.code)) {
        // Alt and Ctrl with a letter or digit: the key itself, whatever the layout types.
        name = (event.altKey ? 'Alt-' : 'Ctrl-') + event.code.slice(-1).toLowerCase();
      }
      if (name) {
        VX.push(1, 0, 0, name);
        event.preventDefault();
      } else if (Array.from(key).length === 1 && (altGraph || !event.ctrlKey) && !event.metaKey) {
        VX.push(2, key.codePointAt(0));
        event.preventDefault();
      }
    },

    onPointer: function(event) {
      if (VX.capture && document.pointerLockElement === VX.canvas) {
        VX.push(4, Math.round(event.movementX * (window.devicePixelRatio || 1)),
                Math.round(event.movementY * (window.devicePixelRatio || 1)));
        return;
      }
      if (VX.capture) return;
      var point = VX.toDevice(event);
      VX.push(3, point[0], point[1]);
    },

    onButton: function(event, down) {
      if (event.target !== VX.canvas) return;
      VX.startAudio();
      if (down && VX.capture && document.pointerLockElement !== VX.canvas) {
        VX.canvas.requestPointerLock();
        return;  // the click that captures the pointer is not a shot
      }
      // A press acts where it was made, at once (a tap has no motion before it).
      VX.onPointer(event);
      var button = [0, 2, 1][event.button];
      if (button === undefined) return;
      VX.push(5, button, down ? 1 : 0);
      event.preventDefault();
    },

    listen: function() {
      var canvas = VX.canvas;
      window.addEventListener('keydown', VX.onKey);
      canvas.addEventListener('pointermove', VX.onPointer);
      canvas.addEventListener('pointerdown', function(event) {
        if (canvas.setPointerCapture) canvas.setPointerCapture(event.pointerId);
        VX.onButton(event, true);
      });
      canvas.addEventListener('pointerup', function(event) { VX.onButton(event, false); });
      canvas.addEventListener('pointercancel', function(event) { VX.onButton(event, false); });
      canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });
      // A double-click only enters fullscreen: quick shots in a mission
      // must not throw the player out of it.
      canvas.addEventListener('dblclick', VX.enterFullscreen);
      var full = document.getElementById('full');
      if (full) full.addEventListener('click', function(event) {
        VX.startAudio();
        VX.toggleFullscreen();
        full.blur();  // keys are the game's, not the button's
        event.stopPropagation();
      });
      window.addEventListener('resize', VX.fit);
      document.addEventListener('fullscreenchange', VX.fit);
      document.addEventListener('visibilitychange', function() {
        VX.hidden = document.visibilityState === 'hidden';
        if (VX.audio && VX.audioAsked) {
          if (VX.hidden) VX.audio.suspend(); else VX.audio.resume();
        }
        VX.push(6, VX.hidden ? 1 : 0);
      });
      // Closing or reloading the tab does what closing the window does.
      window.addEventListener('pagehide', function() {
        if (VX.leaving) return;
        VX.leaving = true;
        try { Module['_vantorix_page_leaving'](); } catch (end) { /* the program's end */ }
      });
      window.addEventListener('pageshow', function(event) { if (event.persisted) location.reload(); });
    },

    draw: function() {
      VX.frameAsked = false;
      var frame = VX.frame;
      VX.frame = null;
      if (!frame || frame.width !== VX.canvas.width || frame.height !== VX.canvas.height) return;
      if (!VX.image) VX.image = VX.context.createImageData(frame.width, frame.height);
      var rowBytes = frame.width * 4;
      VX.image.data.set(HEAPU8.subarray(frame.pointer + frame.first * rowBytes, frame.pointer + frame.end * rowBytes),
                        frame.first * rowBytes);
      VX.context.putImageData(VX.image, 0, 0, 0, frame.first, frame.width, frame.end - frame.first);
      if (Module.vantorixFirstFrameMs === undefined) Module.vantorixFirstFrameMs = performance.now();
    }
  },

  vantorix_web_start__deps: ['$VX'],
  vantorix_web_start: function(captureMouse) {
    VX.canvas = document.getElementById('screen');
    VX.context = VX.canvas.getContext('2d', {alpha: false});
    VX.capture = captureMouse !== 0;
    VX.hidden = document.visibilityState === 'hidden';
    if (VX.hidden) VX.push(6, 1);
    // The rate the native game renders at: the output's own rate, if it
    // differs, is reached on the audio thread, not on the game's.
    try {
      VX.audio = new AudioContext({latencyHint: 'interactive', sampleRate: 44100});
    } catch (error) {
      VX.audio = null;
    }
    VX.fit();
    VX.listen();
  },

  vantorix_web_next_event__deps: ['$VX'],
  vantorix_web_next_event: function(numbers, text, textSize) {
    var event = VX.events.shift();
    if (!event) return 0;
    HEAP32[numbers >> 2] = event.a;
    HEAP32[(numbers >> 2) + 1] = event.b;
    stringToUTF8(event.text, text, textSize);
    return event.type;
  },

  vantorix_web_canvas_size__deps: ['$VX'],
  vantorix_web_canvas_size: function(size) {
    HEAP32[size >> 2] = VX.canvas.width;
    HEAP32[(size >> 2) + 1] = VX.canvas.height;
  },

  vantorix_web_frame_slot__deps: ['$VX'],
  vantorix_web_frame_slot: function() {
    return VX.frameAsked || VX.hidden ? 0 : 1;
  },

  vantorix_web_show__deps: ['$VX'],
  vantorix_web_show: function(pointer, width, height, first, end) {
    VX.frame = {pointer: pointer, width: width, height: height, first: first, end: end};
    VX.frameAsked = true;
    requestAnimationFrame(VX.draw);
  },

  vantorix_web_audio_rate__deps: ['$VX'],
  vantorix_web_audio_rate: function() {
    return VX.audio ? VX.audio.sampleRate : 0;
  },

  // Frames the worklet should get now to stay about 120 ms ahead, in chunks
  // of 40 ms or more (each message costs the page more than its samples);
  // -1 while sound has not started (or stands still).
  vantorix_web_audio_wanted__deps: ['$VX'],
  vantorix_web_audio_wanted: function() {
    var audio = VX.audio;
    if (!VX.node || audio.state !== 'running') return -1;
    var played = Math.floor(audio.currentTime * audio.sampleRate);
    if (VX.posted < played) VX.posted = played;  // it ran dry: start again from now
    var lead = Math.floor(audio.sampleRate * 0.12);
    var wanted = Math.min(lead, played + lead - VX.posted);
    return wanted >= Math.floor(audio.sampleRate * 0.04) ? wanted : 0;
  },

  vantorix_web_audio_push__deps: ['$VX'],
  vantorix_web_audio_push: function(samples, frames) {
    var chunk = new Int16Array(frames * 2);
    chunk.set(HEAP16.subarray(samples >> 1, (samples >> 1) + frames * 2));
    VX.node.port.postMessage(chunk, [chunk.buffer]);
    VX.posted += frames;
  },

  // The player's folder to IndexedDB after every replace; one write at a time.
  // While the page goes away there is no later turn for the usual
  // comparison of both sides: the files are written in one transaction,
  // committed at once, which the browser completes after the page is gone.
  vantorix_web_persist__deps: ['$VX', '$FS', '$IDBFS'],
  vantorix_web_persist: function() {
    var folder = Module.vantorixSaveDir;
    if (VX.leaving && IDBFS.dbs[folder]) {
      var transaction = IDBFS.dbs[folder].transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      FS.readdir(folder).forEach(function(name) {
        var file = folder + '/' + name;
        var stat = FS.stat(file);
        if (!FS.isFile(stat.mode)) return;
        store.put({timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(file)}, file);
      });
      if (transaction.commit) transaction.commit();
      return;
    }
    if (VX.persisting) {
      VX.persistAgain = true;
      return;
    }
    VX.persisting = true;
    FS.syncfs(false, function(error) {
      VX.persisting = false;
      if (error) console.error('vantorix: saving to the page storage failed: ' + error);
      Module.vantorixPersisted = (Module.vantorixPersisted || 0) + 1;
      if (VX.persistAgain) {
        VX.persistAgain = false;
        _vantorix_web_persist();
      }
    });
  },

  vantorix_web_download__deps: ['$FS'],
  vantorix_web_download: function(path, name, type) {
    var bytes;
    try {
      bytes = FS.readFile(UTF8ToString(path));
    } catch (error) {
      return;
    }
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: UTF8ToString(type)}));
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
  },

  // What tests and the page read: the game's clock and whether it stands still.
  vantorix_web_report: function(gameMs, paused, presents) {
    Module.vantorixGameMs = gameMs;
    Module.vantorixPaused = paused !== 0;
    Module.vantorixPresents = presents;
  }
});
