// The page around the game: hands the canvas to the game, shows the loading progress, starts the
// sound on the first touch, click or key press (browsers keep sound off until the player acts), and
// keeps the game's files for offline play.
'use strict';

var loading = document.getElementById('loading');
var loadingFill = document.getElementById('loading-fill');
var loadingText = document.getElementById('loading-text');

function showLoadingProgress(status) {
  // The module reports downloads as "Downloading data... (done/total)".
  var parts = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(status);
  if (parts) loadingFill.style.width = Math.min(100, (100 * parts[1]) / parts[2]) + '%';
}

function showFailure(text) {
  loading.classList.remove('done');
  loadingText.textContent = text;
}

// The page address may open the game as the command line would, for a demo or a test:
// ?scene=RocketScene&seed=1&input=opponents-demo&seconds=60&summary=1 starts a run at once, plays
// the shipped assets/input/opponents-demo.json in it, steps every frame by 1/60 s as a headless
// run does, stops after 60 s of game time and writes the summary's JSON as one console line;
// frames=N stops after N frames (a page cannot close, so a script that quits plays on).
// record=1 records the session (the link in the corner downloads the recording so far);
// replay=1 plays back the recording the page was handed before it loaded (the page test's hook,
// window.skorrwindReplay holding the file's text). Only these reach the game, and only as a scene
// name, a number, the name of a shipped script or a 1; anything else is left out, and said so.
var RECORDING_FILE = '/recording.json';
var REPLAY_FILE = '/replay.json';
var pageParameters = {
  scene: {shape: /^[A-Za-z]{1,40}$/, args: function(v) { return ['--scene', v]; }},
  seed: {shape: /^[0-9]{1,9}$/, args: function(v) { return ['--seed', v]; }},
  input: {shape: /^[a-z0-9-]{1,40}$/, args: function(v) { return ['--input', '/assets/input/' + v + '.json']; }},
  seconds: {shape: /^[1-9][0-9]{0,5}$/, args: function(v) { return ['--fixed-step', '--seconds', v]; }},
  frames: {shape: /^[1-9][0-9]{0,6}$/, args: function(v) { return ['--frames', v]; }},
  summary: {shape: /^1$/, args: function() { return ['--summary']; }},
  record: {shape: /^1$/, args: function() { return ['--record', RECORDING_FILE]; }},
  replay: {shape: /^1$/, args: function() { return typeof window.skorrwindReplay === 'string' ? ['--replay', REPLAY_FILE] : []; }},
  renderer: null,  // read by the game's module itself (web/renderer.js)
};

function gameArguments(query) {
  var params = new URLSearchParams(query);
  var args = [];
  params.forEach(function(value, name) {
    if (!Object.prototype.hasOwnProperty.call(pageParameters, name)) console.warn('The page ignores the parameter ' + name + '.');
  });
  Object.keys(pageParameters).forEach(function(name) {
    var rule = pageParameters[name];
    var value = params.get(name);
    if (!rule || value === null) return;
    if (!rule.shape.test(value)) return console.warn('The page ignores ' + name + '=' + value.slice(0, 40) + '.');
    args.push.apply(args, rule.args(value));
  });
  return args;
}

var pageArguments = gameArguments(location.search);

// The recording as the game has written it so far (it flushes at least once a second), or null.
function recordingText() {
  try {
    return FS.readFile(RECORDING_FILE, {encoding: 'utf8'});
  } catch (e) {
    return null;
  }
}

// With record=1, a link in the corner offers the recording as a file.
function offerRecording() {
  var link = document.createElement('a');
  link.id = 'recording';
  link.textContent = 'Save the recording';
  link.href = '#';
  link.addEventListener('click', function(event) {
    var text = recordingText();
    if (text === null) return event.preventDefault();
    link.href = URL.createObjectURL(new Blob([text], {type: 'application/json'}));
    link.download = 'skorrwind-recording.json';
  });
  document.body.appendChild(link);
}
if (pageArguments.indexOf('--record') >= 0) offerRecording();

var Module = {
  canvas: document.getElementById('canvas'),
  arguments: pageArguments,
  recording: recordingText,
  // A recording handed to the page goes into the game's files before it starts.
  preRun: [function() {
    if (pageArguments.indexOf('--replay') >= 0) FS.writeFile(REPLAY_FILE, window.skorrwindReplay);
  }],
  setStatus: function(status) {
    if (status) showLoadingProgress(status);
  },
  onRuntimeInitialized: function() {
    loadingFill.style.width = '100%';
    loading.classList.add('done');
  },
  onAbort: function() {
    showFailure('The game stopped with an error. Reload the page to play again.');
  },
  print: function(text) { console.log(text); },
  printErr: function(text) { console.warn(text); },
};

// Phones count a finished tap (touchend, pointerup, click) as the player's act, not its start: the
// sound is asked to start on each of them until it runs.
var soundStartingEvents = ['pointerdown', 'pointerup', 'touchend', 'click', 'keydown'];
function startSound() {
  var audio = Module['SDL2'] && Module['SDL2'].audioContext;
  if (!audio) return;
  if (audio.state === 'suspended') audio.resume();
  if (audio.state === 'running') {
    soundStartingEvents.forEach(function(type) { window.removeEventListener(type, startSound, true); });
  }
}
soundStartingEvents.forEach(function(type) { window.addEventListener(type, startSound, true); });

// The page keeps every file of the build for offline play (service-worker.js). Browsers offer it
// only over HTTPS or on this computer itself.
if ('serviceWorker' in navigator && window.isSecureContext) {
  window.addEventListener('load', function() {
    navigator.serviceWorker.register('service-worker.js').catch(function(error) {
      console.warn('The game cannot be kept for offline play: ' + error);
    });
  });
}

// No pinch zoom on browsers that ignore the viewport's user-scalable.
document.addEventListener('gesturestart', function(e) { e.preventDefault(); });
window.addEventListener('error', function() {
  if (!loading.classList.contains('done')) showFailure('The game could not be loaded.');
});
