# Values that identify this build. They stand where a macOS bundle keeps its Info keys.

set(CINDERLY_BUNDLE_IDENTIFIER "com.halvo.Cinderly" CACHE STRING "Bundle identifier sent to the services")
set(CINDERLY_BUNDLE_NAME "Cinderly" CACHE STRING "Display name of the application")
set(CINDERLY_MARKETING_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}" CACHE STRING "Marketing version")
set(CINDERLY_BUILD_NUMBER "1" CACHE STRING "Build number")
set(CINDERLY_DISTRIBUTION_CHANNEL "direct" CACHE STRING "Distribution channel of this build")
set(CINDERLY_APP_GROUP "group.com.halvo.Cinderly" CACHE STRING "Identifier of the container shared with the widget")
# The URL scheme through which the browser sign-in returns to the application (its desktop entry
# registers it).
set(CINDERLY_AUTH_CALLBACK_SCHEME "com.halvo.cinderly.auth" CACHE STRING "URL scheme of the sign-in callback")

# The Tessel service. The host names are deployment values: these placeholders under a reserved
# domain reach nothing until a release build sets the real origins (https, no path).
set(TESSEL_PRODUCTION_BASE_URL "https://tessel.example.invalid" CACHE STRING "Origin of the production Tessel service")
set(TESSEL_STAGING_BASE_URL "https://staging.tessel.example.invalid" CACHE STRING "Origin of the staging Tessel service")
# The host of Apple's web authorization page for Sign in with Apple on the web.
set(TESSEL_APPLE_AUTHORIZATION_HOST "appleid.apple.com" CACHE STRING "Host of Apple's web authorization page")
# A development build may instead point the built-in origins at the development doubles on this
# machine (scripts/run.sh makes one); a release build never can. Nothing at run time changes them.
option(CINDERLY_LOOPBACK_ORIGINS "The built-in service origins may be http on loopback (development builds only)" OFF)

# cinderly_check_origin(<variable>): an https origin without a path; in a development build also
# http on 127.0.0.1, [::1] or localhost with a port.
function(cinderly_check_origin variable)
    set(value "${${variable}}")
    if(value MATCHES "^https://[A-Za-z0-9.-]+(:[0-9]+)?$")
        return()
    endif()
    if(CINDERLY_LOOPBACK_ORIGINS AND value MATCHES "^http://(127\\.0\\.0\\.1|\\[::1\\]|localhost):[0-9]+$")
        return()
    endif()
    if(CINDERLY_LOOPBACK_ORIGINS)
        message(FATAL_ERROR "${variable} must be an https origin without a path, or http on loopback with a port: '${value}'")
    endif()
    message(FATAL_ERROR "${variable} must be an https origin without a path: '${value}'")
endfunction()

foreach(origin IN ITEMS TESSEL_PRODUCTION_BASE_URL TESSEL_STAGING_BASE_URL)
    cinderly_check_origin(${origin})
endforeach()

# Where a copy distributed outside the App Store is sent when a newer release exists: a page of the
# maker's website, never a file the application would fetch or run. Without one, a newer release
# is named with no link.
set(CINDERLY_RELEASE_PAGE_URL "" CACHE STRING "The maker's page of the latest release (empty: no link)")
if(NOT CINDERLY_RELEASE_PAGE_URL STREQUAL ""
   AND NOT CINDERLY_RELEASE_PAGE_URL MATCHES "^https://[A-Za-z0-9.-]+(:[0-9]+)?(/[A-Za-z0-9._~/-]*)?$")
    message(FATAL_ERROR "CINDERLY_RELEASE_PAGE_URL must be empty or an https address: '${CINDERLY_RELEASE_PAGE_URL}'")
endif()

# Where crashes and message events are reported: a Sentry DSN (https://KEY@HOST/PROJECT, which
# GlitchTip and other self-hosted services take too). Without one nothing is reported. A
# development build may name a plain-http receiver on loopback (scripts/run.sh --crash-reports).
set(CINDERLY_CRASH_REPORTING_DSN "" CACHE STRING "Crash-reporting DSN (empty: no crash reporting)")
set(_dsnHost "[A-Za-z0-9.-]+(:[0-9]+)?")
if(CINDERLY_LOOPBACK_ORIGINS)
    set(_dsnForm "^(https://[A-Za-z0-9]+@${_dsnHost}|http://[A-Za-z0-9]+@(127\\.0\\.0\\.1|\\[::1\\]|localhost)(:[0-9]+)?)/[0-9]+$")
else()
    set(_dsnForm "^https://[A-Za-z0-9]+@${_dsnHost}/[0-9]+$")
endif()
if(NOT CINDERLY_CRASH_REPORTING_DSN STREQUAL "" AND NOT CINDERLY_CRASH_REPORTING_DSN MATCHES "${_dsnForm}")
    message(FATAL_ERROR "CINDERLY_CRASH_REPORTING_DSN must be empty or a DSN https://KEY@HOST/PROJECT: '${CINDERLY_CRASH_REPORTING_DSN}'")
endif()

# Public halves of the keys with which each Tessel environment signs space-join statements: a key
# id ("prod-" or "staging-" with year and month) and the raw Ed25519 key as unpadded base64url.
# Deployment values like the origins: a release build sets the service's own; an empty key
# matches no statement.
set(TESSEL_PRODUCTION_SIGNING_KEY_ID "prod-2025-01" CACHE STRING "Key id of the production statement-signing key")
set(TESSEL_PRODUCTION_SIGNING_PUBLIC_KEY "" CACHE STRING "Production statement-signing public key (base64url)")
set(TESSEL_STAGING_SIGNING_KEY_ID "staging-2025-01" CACHE STRING "Key id of the staging statement-signing key")
set(TESSEL_STAGING_SIGNING_PUBLIC_KEY "" CACHE STRING "Staging statement-signing public key (base64url)")
foreach(environment IN ITEMS PRODUCTION STAGING)
    string(TOLOWER "${environment}" keyIDPrefix)
    if(keyIDPrefix STREQUAL "production")
        set(keyIDPrefix "prod")
    endif()
    if(NOT "${TESSEL_${environment}_SIGNING_KEY_ID}" MATCHES "^${keyIDPrefix}-[0-9][0-9][0-9][0-9]-[0-9][0-9]$")
        message(FATAL_ERROR "TESSEL_${environment}_SIGNING_KEY_ID must read ${keyIDPrefix}-YYYY-MM")
    endif()
    set(signingKey "${TESSEL_${environment}_SIGNING_PUBLIC_KEY}")
    string(LENGTH "${signingKey}" signingKeyLength)
    if(NOT signingKey STREQUAL "" AND (NOT signingKeyLength EQUAL 43 OR NOT signingKey MATCHES "^[A-Za-z0-9_-]+$"))
        message(FATAL_ERROR "TESSEL_${environment}_SIGNING_PUBLIC_KEY must be empty or 43 base64url characters")
    endif()
endforeach()
