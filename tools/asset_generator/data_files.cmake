# The data files, in the order the generator writes them: the builds that run a generator made
# for another processor than their own need the list too (cmake/AssetGenerator.cmake).
set(SKARNFELD_GAME_DATA_FILES
  asteroid.bmp raumer.bmp space.bmp gameover.bmp logo.bmp blank.bmp
  smalfont.bmp font.bmp font2.bmp fontbig.bmp fontscroller.bmp
  explosion.wav keyclick.wav fanfare.wav music.mp3 hc.txt
  CACHE INTERNAL "The game's data files")
