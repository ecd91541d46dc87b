// SDL's browser sound calls these page functions, which the link would otherwise leave out.
mergeInto(LibraryManager.library, {
  BingoSdlHelpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  BingoSdlHelpers: function () {},
});
