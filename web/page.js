// The page around the game: hands the canvas to the game, shows the loading progress, and starts
// the sound on the first touch, click or key press (browsers keep sound off until the player acts).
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

var Module = {
  canvas: document.getElementById('canvas'),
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

// No pinch zoom on browsers that ignore the viewport's user-scalable.
document.addEventListener('gesturestart', function(e) { e.preventDefault(); });
window.addEventListener('error', function() {
  if (!loading.classList.contains('done')) showFailure('The game could not be loaded.');
});
