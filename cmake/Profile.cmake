# Turns the operator profile file into compiled-in C++ (filled in with the profile work).
set(GAMELOGIN_PROFILE_SOURCES "")
