# Movies made at build time by GStreamer's test sources: moving colour bars and a tone,
# Theora and Vorbis in Ogg, 30 pictures a second. The file appears only once complete.
function(corvanel_movie output width height frames)
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${GST_LAUNCH} -q
      videotestsrc num-buffers=${frames} pattern=smpte horizontal-speed=4
      ! video/x-raw,width=${width},height=${height},framerate=30/1
      ! theoraenc speed-level=2 ! queue ! oggmux name=mux ! filesink location=${output}.part
      audiotestsrc num-buffers=${frames} samplesperbuffer=1470 freq=440 volume=0.3
      ! audio/x-raw,rate=44100,channels=2 ! audioconvert ! vorbisenc ! queue ! mux.
    COMMAND ${CMAKE_COMMAND} -E rename ${output}.part ${output}
    VERBATIM
    COMMENT "Making the movie ${output}")
endfunction()
