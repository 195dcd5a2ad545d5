# Tests of the windows and of the whole program.
