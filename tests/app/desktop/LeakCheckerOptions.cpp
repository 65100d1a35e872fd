// The leak checker's defaults for the drawing tests, read at start-up when the sanitizers are on
// (the environment's LSAN_OPTIONS still come first). Why each is needed is told in CMakeLists.txt.
extern "C" const char* __lsan_default_options() {
  return DUSTLINE_LSAN_OPTIONS;
}
