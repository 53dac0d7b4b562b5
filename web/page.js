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
// ?scene=RocketScene&seed=1&input=opponents-demo starts a run at once and plays the shipped
// assets/input/opponents-demo.json in it. Only these reach the game, and only as a scene name, a
// number and the name of a shipped script; anything else is left out, and said so.
var pageParameters = {
  scene: {shape: /^[A-Za-z]{1,40}$/, flag: '--scene', path: function(v) { return v; }},
  seed: {shape: /^[0-9]{1,9}$/, flag: '--seed', path: function(v) { return v; }},
  input: {shape: /^[a-z0-9-]{1,40}$/, flag: '--input', path: function(v) { return '/assets/input/' + v + '.json'; }},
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
    args.push(rule.flag, rule.path(value));
  });
  return args;
}

var Module = {
  canvas: document.getElementById('canvas'),
  arguments: gameArguments(location.search),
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
