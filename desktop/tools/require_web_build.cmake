# Stops the build of the desktop program with a clear sentence when the web
# build it embeds has not been made.
if(NOT EXISTS "${WEB_BUILD}/index.html")
  message(FATAL_ERROR
    "The desktop program embeds the web build, but ${WEB_BUILD}/index.html is missing. "
    "Build the page first (npx vite build --config app/vite.config.ts), or point "
    "COURTLARK_WEB_BUILD at a web build folder.")
endif()
