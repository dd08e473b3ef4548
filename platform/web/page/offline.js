// Offline play: the service worker (service-worker.js) keeps every file of the game after the
// first visit. A new version of the site installs in the background while the game runs and
// takes over at the next launch: before the game starts, a version that has finished
// installing is asked to take over and the page loads once more, so a running game never
// changes under the player's hands. The saved game (IndexedDB) is no part of it.
window.yomikaOffline = (function () {
  'use strict';
  var WORKER = 'service-worker.js';
  // How long a launch waits for a new version to take over before it plays the one it has.
  var TAKE_OVER_MS = 10000;
  var supported = 'serviceWorker' in navigator;

  // Resolves when the game may start: at once, or after the new version took over (then the
  // page reloads instead, and this never resolves).
  function launch() {
    if (!supported) return Promise.resolve();
    return navigator.serviceWorker.getRegistration().then(function (registration) {
      if (!registration || !registration.waiting || !navigator.serviceWorker.controller)
        return undefined;
      return new Promise(function (resolve) {
        navigator.serviceWorker.addEventListener('controllerchange', function () {
          window.location.reload();
        });
        registration.waiting.postMessage('take-over');
        setTimeout(resolve, TAKE_OVER_MS);
      });
    }, function () { return undefined; });
  }

  // Registers the worker once the game is running: on a first visit its copy of the files
  // then comes after what the player waits for, mostly from the browser's cache.
  function keep() {
    if (!supported) return Promise.resolve(null);
    return navigator.serviceWorker.register(WORKER).catch(function (error) {
      console.warn('yomika: the game cannot be kept for offline play (' + error.message + ')');
      return null;
    });
  }

  return {launch: launch, keep: keep};
})();
