# Writes the size of FILE in bytes as the JSON {"bytes": N} into OUT.
file(SIZE ${FILE} bytes)
file(WRITE ${OUT} "{\"bytes\": ${bytes}}\n")
