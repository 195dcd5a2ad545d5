# Tests of the start-up pieces.
