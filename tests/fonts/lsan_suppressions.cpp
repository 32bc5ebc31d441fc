// Fontconfig, which Qt uses to find fonts, keeps a cache that it never
// frees; LeakSanitizer would report it at the end of every font test.

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
