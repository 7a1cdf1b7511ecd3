// A library named like libcurl that holds none of its entry points, as a
// broken or foreign installation would. The application's own dlopen of
// libcurl returns it (how, each system's build says: CMakeLists.txt here),
// and opening libcurl fails.

extern "C" int unusable_curl_linked() {
  return 1;
}
