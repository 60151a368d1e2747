#pragma once
// The one word of emscripten's header the web app's engine uses, for the engine built natively
// (fuzz_web_engine): its entry points are plain functions here.
#define EMSCRIPTEN_KEEPALIVE
