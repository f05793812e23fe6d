# Values that identify this build. They stand where a macOS bundle keeps its Info keys.

set(CINDERLY_BUNDLE_IDENTIFIER "com.halvo.Cinderly" CACHE STRING "Bundle identifier sent to the services")
set(CINDERLY_BUNDLE_NAME "Cinderly" CACHE STRING "Display name of the application")
set(CINDERLY_MARKETING_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}" CACHE STRING "Marketing version")
set(CINDERLY_BUILD_NUMBER "1" CACHE STRING "Build number")
set(CINDERLY_DISTRIBUTION_CHANNEL "direct" CACHE STRING "Distribution channel of this build")
set(CINDERLY_APP_GROUP "group.com.halvo.Cinderly" CACHE STRING "Identifier of the container shared with the widget")
