# Copies the planted tree of PLANTED (and the headers its commands force, in each spelling) into
# WORK, with what git cannot carry (a symbolic link from the store to the frame) and a build's
# compile commands and precompiled-header list, runs the include check on it and expects exactly the faults of PLANTED/expected.txt.
# Run as: cmake -DPLANTED=<folder> -DWORK=<folder> -DCHECK=<include_direction.py> -DPYTHON=<python>
#         -DCXX=<compiler> -P include_direction_planted.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
file(COPY "${PLANTED}/src" "${PLANTED}/generated" "${PLANTED}/forced" DESTINATION "${WORK}")
file(CREATE_LINK ../app/Frame.h "${WORK}/src/store/frame_link.h" SYMBOLIC)
configure_file("${PLANTED}/compile_commands.json.in" "${WORK}/build/compile_commands.json" @ONLY)
configure_file("${PLANTED}/unity_0_cxx.cxx.in" "${WORK}/build/unity_0_cxx.cxx" @ONLY)
configure_file("${PLANTED}/cmake_pch.hxx.in" "${WORK}/build/cmake_pch.hxx" @ONLY)
execute_process(COMMAND "${PYTHON}" "${CHECK}" --source "${WORK}/src"
                        --commands "${WORK}/build/compile_commands.json"
                        --order "${PLANTED}/feature_order.txt" --known "${PLANTED}/known.txt"
                        --generated "${WORK}/generated/catalogue_size.h" --expect "${PLANTED}/expected.txt"
                RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "The include check did not find exactly the planted faults")
endif()
