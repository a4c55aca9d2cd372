// The engine library gyzcad: every part of the engine (qv_engine) linked
// into one shared library that the program loads by name for each
// conversion.  The application object `theApp` is made when the library is
// loaded (engine/api/engine_app.cpp).  The library exports only its C API,
// declared with the API's export marker; nothing here yet.
