// SDL's browser sound calls these page functions, which the link would otherwise leave out.
mergeInto(LibraryManager.library, {
  BingoSdlHelpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  BingoSdlHelpers: function () {},

  // SDL attaches a layer's texture to a framebuffer and asks for its status at every switch of
  // render target. The browser answers only once the GPU process has done everything asked before:
  // tens of milliseconds in a frame that draws layers. The game's target textures are all
  // ARGB8888, which SDL keeps as RGBA bytes, a format WebGL guarantees renderable, so a framebuffer
  // holding one such texture alone is complete, and it is not asked.
  emscripten_glFramebufferTexture2D__deps: ['$GL'],
  emscripten_glFramebufferTexture2D: function (target, attachment, textarget, texture, level) {
    GLctx.framebufferTexture2D(target, attachment, textarget, GL.textures[texture], level);
    const framebuffer = GLctx.getParameter(0x8CA6 /* FRAMEBUFFER_BINDING */);
    if (framebuffer) framebuffer.bingoColorOnly = texture !== 0 && attachment === 0x8CE0 /* COLOR_ATTACHMENT0 */ && level === 0;
  },
  emscripten_glCheckFramebufferStatus: function (target) {
    const framebuffer = GLctx.getParameter(0x8CA6 /* FRAMEBUFFER_BINDING */);
    if (framebuffer && framebuffer.bingoColorOnly) return 0x8CD5; // FRAMEBUFFER_COMPLETE
    return GLctx.checkFramebufferStatus(target);
  },
});
