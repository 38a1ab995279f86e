# kalvo_moc_own_files(<target>): moc for a target whose meta-objects are all declared in its own
# files, instead of AUTOMOC. AUTOMOC hands moc every include folder of the target, and moc then
# reads every header a file includes, Qt's umbrella headers among them: three seconds a file,
# where the file alone takes a hundredth. A meta-object's declaration needs nothing from those
# headers, but a conditional (#if) might: such a file is refused here rather than moc'ed wrongly.
#
# A source file with Q_OBJECT includes "<name>.moc", generated beside the target; a header with
# Q_OBJECT gets a moc_<name>.cpp compiled into the target.
function(kalvo_moc_own_files target)
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_moc)
    get_target_property(sources ${target} SOURCES)
    foreach(source ${sources})
        get_filename_component(path ${source} ABSOLUTE)
        file(STRINGS ${path} meta_objects REGEX "^[ \t]*(Q_OBJECT|Q_GADGET|Q_NAMESPACE)")
        if(NOT meta_objects)
            continue()
        endif()
        file(STRINGS ${path} conditionals REGEX "^[ \t]*#[ \t]*(if|ifdef|ifndef|elif)")
        if(conditionals)
            message(FATAL_ERROR "${path}: moc reads this file alone, so it may hold no #if (${conditionals})")
        endif()
        get_filename_component(name ${source} NAME_WE)
        if(path MATCHES "\\.h$")
            set(output ${out_dir}/moc_${name}.cpp)
            target_sources(${target} PRIVATE ${output})
        else()
            set(output ${out_dir}/${name}.moc)
            # Listed as a source that is not compiled, so that it is made before the target's compiles.
            target_sources(${target} PRIVATE ${output})
            set_source_files_properties(${output} PROPERTIES HEADER_FILE_ONLY ON)
        endif()
        add_custom_command(OUTPUT ${output}
            COMMAND Qt6::moc ${path} -o ${output}
            DEPENDS ${path} Qt6::moc
            COMMENT "moc ${name}"
            VERBATIM)
    endforeach()
    target_include_directories(${target} PRIVATE ${out_dir})
endfunction()
