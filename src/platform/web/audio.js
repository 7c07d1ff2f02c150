// Runs inside the game's module before main: the game's sound through the browser's own audio nodes
// (platform/web/WebAudioOutput calls Module.tilewiseAudio). No mixing happens on the page's main thread: each
// clip is decoded once by the browser (decodeAudioData, off the main thread) into an audio buffer, and each
// sound is a buffer source through its own gain node into a limiter (a compressor that holds the mix under
// full scale) and the speakers. Stops fade out and volume changes glide as gain ramps; a long clip (music)
// fades in, and its start on a channel overlaps the old one's fade: a cross-fade. Long clips are decoded when
// first played and let go a while after they last sounded, so at most the music playing stays decoded.
// The audio context is suspended half a second after the last sound ends and while the page is hidden, so a
// silent page does no audio work and a hidden one is silent; the next sound resumes it before it starts.
(function () {
  var fadeSeconds = 0.05;    // every stop, and a long clip's start
  var volumeSeconds = 0.02;  // a volume change
  var quietSeconds = 0.5;    // the audio rests this long after the last sound ends
  var keepSeconds = 20;      // a long clip's buffer stays this long after it last sounded
  var ceilingDb = -1, ratio = 20;

  var ctx = null, input = null, output = null;
  var clips = [];            // by id: {file, later, buffer, decoding, failed, users, dropTimer, waiting}
  var channels = [];         // pooled channels by index: {playing, serial, voice}
  var epoch = 0, oneShots = 0, oneShotVoices = [];
  var serial = 0, live = 0, quietTimer = 0;
  var activated = false;     // the player touched or typed: the browser lets the audio run from now on

  Module.tilewiseSoundStarted = false;  // the audio ran once, for the browser test
  Module.tilewiseAudioState = function () { return ctx ? ctx.state : 'none'; };
  // Bytes of decoded audio held, for the browser test and docs/web.md's figures.
  Module.tilewiseAudioBytes = function () {
    var n = 0;
    clips.forEach(function (c) { if (c && c.buffer) n += c.buffer.length * c.buffer.numberOfChannels * 4; });
    return n;
  };

  // What the browser adds between a sound's start and the speaker, in ms, for docs/web.md's figures.
  Module.tilewiseAudioLatency = function () {
    return ctx ? { base: Math.round((ctx.baseLatency || 0) * 1000), output: Math.round((ctx.outputLatency || 0) * 1000),
                   rate: ctx.sampleRate } : null;
  };

  // Resumes the audio for a sound (iOS also stops it as "interrupted", by a call or another app's sound).
  // For the browser test: the loudest sample that reached the speakers while the probe listened, read from an
  // analyser after the limiter (polled only between the test's start and stop).
  Module.tilewiseAudioProbe = function () {
    if (!ctx) return;
    var analyser = ctx.createAnalyser();
    analyser.fftSize = 32768;  // 0.7 s at 44.1 kHz: polled four times a second, no sample is missed
    output.connect(analyser);
    var data = new Float32Array(analyser.fftSize), peak = 0, clipped = 0;
    var timer = setInterval(function () {
      analyser.getFloatTimeDomainData(data);
      for (var i = 0; i < data.length; i++) {
        var a = Math.abs(data[i]);
        if (a > peak) peak = a;
        if (a >= 0.999) clipped++;
      }
    }, 250);
    Module.tilewiseAudioProbeEnd = function () {
      clearInterval(timer);
      output.disconnect(analyser);
      return { peak: peak, clipped: clipped };
    };
  };

  function wake() {
    if (!ctx || ctx.state === 'running' || ctx.state === 'closed' || !activated || document.hidden) return;
    ctx.resume().catch(function () {});
  }
  function rest() {
    if (ctx && ctx.state === 'running') ctx.suspend().catch(function () {});
  }
  function sounding(delta) {
    live += delta;
    if (quietTimer) { clearTimeout(quietTimer); quietTimer = 0; }
    if (delta > 0) {
      wake();
    } else if (live === 0) {
      quietTimer = setTimeout(function () {
        quietTimer = 0;
        if (live === 0) rest();
      }, quietSeconds * 1000);
    }
  }

  function open() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return false;
    try {
      ctx = new Context({ latencyHint: 'interactive' });
    } catch (e) {
      return false;
    }
    // The compressor applies a make-up gain of its own (Web Audio's (1 / full-range gain) ^ 0.6): the trim
    // after it takes that back, so the levels stay those of the files and only peaks are held down.
    var limiter = ctx.createDynamicsCompressor();
    limiter.threshold.value = ceilingDb;
    limiter.knee.value = 0;
    limiter.ratio.value = ratio;
    limiter.attack.value = 0.001;
    limiter.release.value = 0.12;
    var trim = ctx.createGain();
    trim.gain.value = Math.pow(10, 0.6 * ceilingDb * (1 - 1 / ratio) / 20);
    limiter.connect(trim);
    trim.connect(ctx.destination);
    input = limiter;
    output = trim;
    // A browser that lets the page's audio run without a touch (an installed app) lets it resume too.
    ctx.onstatechange = function () {
      if (ctx.state !== 'running') return;
      Module.tilewiseSoundStarted = true;
      activated = true;
    };
    // The browser lets the audio start only inside the player's own touch or key.
    ['pointerdown', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
      window.addEventListener(type, function () {
        activated = true;
        if (live > 0 || !Module.tilewiseSoundStarted) {
          if (!document.hidden && ctx.state !== 'running') ctx.resume().catch(function () {});
          if (live === 0) sounding(0);  // rests again unless a sound starts
        }
      }, { capture: true, passive: true });
    });
    document.addEventListener('visibilitychange', function () { if (document.hidden) rest(); else if (live > 0) wake(); });
    window.addEventListener('pagehide', rest);
    return true;
  }

  // ---- clips ----
  function decode(clip) {
    if (clip.buffer || clip.decoding || clip.failed) return;
    if (clip.dropTimer) { clearTimeout(clip.dropTimer); clip.dropTimer = 0; }
    clip.decoding = true;
    var bytes;
    try {
      bytes = FS.readFile(clip.file);
    } catch (e) {
      failed(clip, 'cannot read it');
      return;
    }
    // decodeAudioData takes the bytes for itself: they are a copy of the file.
    var data = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
    ctx.decodeAudioData(data, function (buffer) {
      clip.decoding = false;
      clip.buffer = buffer;
      var waiting = clip.waiting;
      clip.waiting = [];
      waiting.forEach(function (v) { if (!v.done) begin(v); });
      if (clip.users === 0) letGoLater(clip);
    }, function (e) {
      failed(clip, (e && e.message) || 'not a sound the browser can decode');
    });
  }
  function failed(clip, why) {
    clip.decoding = false;
    clip.failed = true;
    console.warn('[audio] cannot decode ' + clip.file + ': ' + why + '; it stays silent');
    var waiting = clip.waiting;
    clip.waiting = [];
    waiting.forEach(finish);
  }
  // A long clip's buffer goes a while after its last sound, unless it sounds again meanwhile.
  function letGoLater(clip) {
    if (!clip.later || clip.dropTimer) return;
    clip.dropTimer = setTimeout(function () {
      clip.dropTimer = 0;
      if (clip.users === 0 && !clip.decoding) clip.buffer = null;
    }, keepSeconds * 1000);
  }

  // ---- voices ----
  // A voice sounds one clip once (or looping) through its gain; it waits for the clip's decoding first.
  function voice(id, volume, loop, pitch, fadeIn, channel) {
    var clip = clips[id];
    if (!clip || clip.failed) return null;
    var v = { clip: clip, volume: volume, loop: loop, pitch: pitch > 0 ? pitch : 1, fadeIn: fadeIn,
              channel: channel, epoch: epoch, serial: 0, source: null, gain: null, done: false };
    clip.users++;
    if (clip.dropTimer) { clearTimeout(clip.dropTimer); clip.dropTimer = 0; }
    sounding(1);
    return v;
  }
  // Starts the voice now, or once its clip is decoded (it may turn out silent and be done at once).
  function start(v) {
    if (v.clip.buffer) begin(v);
    else { v.clip.waiting.push(v); decode(v.clip); }
  }
  function begin(v) {
    var t = ctx.currentTime;
    v.source = ctx.createBufferSource();
    v.source.buffer = v.clip.buffer;
    v.source.loop = v.loop;
    v.source.playbackRate.value = v.pitch;
    v.gain = ctx.createGain();
    if (v.fadeIn) {
      v.gain.gain.setValueAtTime(0, t);
      v.gain.gain.linearRampToValueAtTime(v.volume, t + fadeSeconds);
    } else {
      v.gain.gain.setValueAtTime(v.volume, t);
    }
    v.source.connect(v.gain);
    v.gain.connect(input);
    v.source.onended = function () { finish(v); };
    v.source.start(t);
  }
  // Moves the voice's gain from where it stands now to target over seconds.
  function ramp(v, target, seconds) {
    var t = ctx.currentTime, g = v.gain.gain;
    if (g.cancelAndHoldAtTime) g.cancelAndHoldAtTime(t);
    else { g.cancelScheduledValues(t); g.setValueAtTime(g.value, t); }
    g.linearRampToValueAtTime(target, t + seconds);
  }
  // Fades the voice out; its channel is free at once.
  function release(v) {
    if (!v || v.done || v.released) return;
    v.released = true;
    if (!v.source) { finish(v); return; }  // still waiting for its decoding: it never sounds
    ramp(v, 0, fadeSeconds);
    try { v.source.stop(ctx.currentTime + fadeSeconds); } catch (e) { finish(v); }
  }
  function finish(v) {
    if (v.done) return;
    v.done = true;
    if (v.gain) v.gain.disconnect();
    if (v.channel === 0) {
      var i = oneShotVoices.indexOf(v);
      if (i >= 0) oneShotVoices.splice(i, 1);
      if (v.epoch === epoch && oneShots > 0) oneShots--;
    } else {
      var ch = channels[v.channel];
      if (ch && ch.serial === v.serial) { ch.playing = false; ch.voice = null; }
    }
    v.clip.users--;
    if (v.clip.users === 0) letGoLater(v.clip);
    sounding(-1);
  }
  function channel(index) {
    return channels[index] || (channels[index] = { playing: false, serial: 0, voice: null });
  }

  Module.tilewiseAudio = {
    open: open,
    load: function (id, file, later) {
      clips[id] = { file: file, later: later, buffer: null, decoding: false, failed: false, users: 0,
                    dropTimer: 0, waiting: [] };
      if (!later) decode(clips[id]);
    },
    oneShot: function (id, volume) {
      var v = voice(id, volume, false, 1, false, 0);
      if (!v) return;
      oneShots++;
      oneShotVoices.push(v);
      start(v);
    },
    stopOneShots: function () {
      epoch++;
      oneShots = 0;
      oneShotVoices.slice().forEach(release);
    },
    play: function (index, id, volume, loop, pitch) {
      var ch = channel(index);
      release(ch.voice);
      var clip = clips[id];
      var v = voice(id, volume, loop, pitch, !!(clip && clip.later), index);
      ch.serial = ++serial;
      ch.playing = !!v;
      ch.voice = v;
      if (!v) return;
      v.serial = ch.serial;
      start(v);
    },
    stop: function (index) {
      var ch = channel(index);
      ch.playing = false;
      release(ch.voice);
      ch.voice = null;
    },
    playing: function (index) { return index === 0 ? oneShots > 0 : channel(index).playing; },
    volume: function (index, volume) {
      var voices = index === 0 ? oneShotVoices : [channel(index).voice];
      voices.forEach(function (v) {
        if (!v || v.done || v.released) return;
        v.volume = volume;
        if (v.source) ramp(v, volume, volumeSeconds);
      });
    },
  };
})();
