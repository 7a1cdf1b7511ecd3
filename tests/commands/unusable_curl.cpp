// A library named like libcurl that holds none of its entry points, as a
// broken or foreign installation would. A test program linked with it makes
// the application's dlopen of "libcurl.so.4" return it, since a library of
// that name is then already loaded, and opening libcurl fails.

extern "C" int unusable_curl_linked() {
  return 1;
}
