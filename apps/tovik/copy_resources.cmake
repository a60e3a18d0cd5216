# Copies the runner's built-in resources (FROM) into the build (TO); a folder with nothing yet copies nothing.
if(IS_DIRECTORY ${FROM})
  file(COPY ${FROM}/ DESTINATION ${TO})
endif()
