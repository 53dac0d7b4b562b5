// Runs inside the game's module, before main. Where the browser's WebGL is drawn by the processor
// (SwiftShader or llvmpipe: no graphics card, or one the browser will not use), SDL's own software
// renderer draws the game about twice as fast, so SDL is told to use it; with a real graphics
// card the game draws through WebGL. The page address can choose one (?renderer=webgl or
// ?renderer=software), to compare them.
function webglIsEmulated() {
  var gl = document.createElement('canvas').getContext('webgl');
  if (!gl) return true;
  var info = gl.getExtension('WEBGL_debug_renderer_info');
  var name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
  var lose = gl.getExtension('WEBGL_lose_context');
  if (lose) lose.loseContext();
  return /SwiftShader|llvmpipe|software/i.test(name);
}

Module['preRun'] = [].concat(Module['preRun'] || [], function() {
  var asked = new URLSearchParams(location.search).get('renderer');
  Module['renderer'] = asked === 'webgl' || asked === 'software' ? asked : webglIsEmulated() ? 'software' : 'webgl';
  if (Module['renderer'] === 'software') ENV['SDL_RENDER_DRIVER'] = 'software';
});
